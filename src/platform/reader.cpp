// The text reader: a UTF-8 file read whole into UTF-16 and handed out entry by
// entry. An entry ends at any delimiter character; a CR just before a LF is
// part of the line end, so files written with CRLF read like LF files.
#include "platform/platform.h"

namespace qm::platform {

struct Reader {
    std::u16string text;
    std::size_t pos = 0;
    std::u16string delimiters = u"\n";
};

ReaderRef _makeReader(const std::string& path) {
    const std::vector<unsigned char> bytes = readResource(path);
    std::string raw(bytes.begin(), bytes.end());
    if (raw.rfind("\xEF\xBB\xBF", 0) == 0) raw.erase(0, 3);  // a byte-order mark is no text
    auto reader = std::make_shared<Reader>();
    reader->text = fromUtf8(raw);
    return reader;
}

void _readerDelimiter(const ReaderRef& reader, const std::u16string& characters) {
    reader->delimiters = characters;
}

std::u16string _readerReadStr(const ReaderRef& reader) {
    Reader& r = *reader;
    if (r.pos >= r.text.size()) return {};
    std::size_t end = r.text.find_first_of(r.delimiters, r.pos);
    const bool delimited = end != std::u16string::npos;
    if (!delimited) end = r.text.size();
    std::size_t stop = end;
    if (delimited && r.text[end] == u'\n' && stop > r.pos && r.text[stop - 1] == u'\r') --stop;
    std::u16string entry = r.text.substr(r.pos, stop - r.pos);
    r.pos = delimited ? end + 1 : end;
    // A CRLF line end is one delimiter even when CR is itself a delimiter.
    if (delimited && r.text[end] == u'\r' && r.pos < r.text.size() && r.text[r.pos] == u'\n' &&
        r.delimiters.find(u'\n') != std::u16string::npos) {
        ++r.pos;
    }
    return entry;
}

bool _readerTerm(const ReaderRef& reader) { return reader->pos >= reader->text.size(); }

}  // namespace qm::platform
