# The fuzz programs themselves: every source of the game but the real backend
# (bar the decoders the core measures files with) and the program entry,
# built with libFuzzer, AddressSanitizer and UBSan.
file(GLOB qm_fuzz_game_srcs CONFIGURE_DEPENDS
     ${QM_ROOT}/src/platform/*.cpp ${QM_ROOT}/src/platform/headless/*.cpp
     ${QM_ROOT}/src/platform/decoding/*.cpp
     ${QM_ROOT}/src/kit/*.cpp ${QM_ROOT}/src/panel/*.cpp ${QM_ROOT}/src/play/*.cpp
     ${QM_ROOT}/src/shell/*.cpp)
list(FILTER qm_fuzz_game_srcs EXCLUDE REGEX "/main\\.cpp$")

find_package(PkgConfig REQUIRED)
pkg_check_modules(QMF_SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_image)
pkg_check_modules(QMF_VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(QMF_ZLIB REQUIRED IMPORTED_TARGET zlib)
find_package(Threads REQUIRED)

set(qm_fuzz_flags -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
add_library(qm_fuzz_game STATIC ${qm_fuzz_game_srcs})
target_compile_features(qm_fuzz_game PUBLIC cxx_std_20)
target_include_directories(qm_fuzz_game PUBLIC ${QM_ROOT}/src)
target_compile_options(qm_fuzz_game PRIVATE ${qm_fuzz_flags} -w)
target_link_libraries(qm_fuzz_game PUBLIC PkgConfig::QMF_SDL2 PkgConfig::QMF_VORBIS PkgConfig::QMF_ZLIB
                      Threads::Threads)

foreach(target ${qm_fuzz_targets})
    add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/targets/${target}.cpp)
    set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${qm_fuzz_bin})
    target_include_directories(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/targets)
    target_compile_options(${target} PRIVATE ${qm_fuzz_flags} -Wall -Wextra)
    target_link_options(${target} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${target} PRIVATE qm_fuzz_game)
endforeach()
