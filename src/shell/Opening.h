// The opening animation played once before the first title: 159 full-window
// pictures at 12 a second with timed effects, a one-second hold on the last
// picture and a "Now loading..." frame. A skips it.
#pragma once

namespace qm {

// Returns after presenting the loading frame, or at once when the window closes.
void playOpening();

}  // namespace qm
