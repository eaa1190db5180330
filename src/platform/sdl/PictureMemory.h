// How the memory that pictures live in is got. A decoded picture or a texture
// of the opening is megabytes, all of it written at once. In 4 KB pages that
// is thousands of page faults a picture, each a trip into the kernel, slowest
// on a virtual machine (bench/README.md has the figures). Large blocks ask
// the kernel for huge pages instead.
#pragma once

#include <cstddef>

namespace qm::platform {

// Blocks at least this large are advised to use huge pages.
inline constexpr std::size_t HugePageSize = std::size_t{2} << 20;

// Makes SDL allocate through the C library as before, advising the kernel to
// back every block of HugePageSize or more with huge pages (where it is set
// to do so on advice), and keeps the process to one heap: pictures decoded
// on other threads and freed on this one would otherwise stay in those
// threads' heaps, out of malloc_trim's reach. Called before SDL starts;
// the first call does it for the process.
void setUpPictureMemory();

// Advises huge pages for the whole huge pages inside [block, block + bytes).
void adviseHugePages(void* block, std::size_t bytes);

}  // namespace qm::platform
