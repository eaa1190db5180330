/*
 * Builds DrawRecords. rect fills in the destination box and colour; texture and line start from
 * rect and then set their own kind and fields, so all three kinds share dstX, dstY and colour.
 */
#include "platform/DrawRecord.h"

namespace qm::platform {

DrawRecord DrawRecord::rect(double x, double y, double w, double h, Colour colour) {
    DrawRecord r;
    r.kind = Kind::Rect;
    r.dstX = x;
    r.dstY = y;
    r.dstW = w;
    r.dstH = h;
    r.colour = colour;
    return r;
}

DrawRecord DrawRecord::texture(const TexRef& tex, double dstX, double dstY, double dstW,
                               double dstH, double srcX, double srcY, double srcW, double srcH,
                               Colour colour) {
    DrawRecord r = rect(dstX, dstY, dstW, dstH, colour);
    r.kind = Kind::Tex;
    // A null texture leaves path empty. The TexRef itself is not stored, so the record holds no
    // texture alive.
    if (tex) r.path = tex->path;
    r.srcX = srcX;
    r.srcY = srcY;
    r.srcW = srcW;
    r.srcH = srcH;
    return r;
}

DrawRecord DrawRecord::line(double x, double y, const std::u16string& text, Colour colour) {
    DrawRecord r = rect(x, y, 0, 0, colour);
    r.kind = Kind::Text;
    r.text = text;
    return r;
}

}  // namespace qm::platform
