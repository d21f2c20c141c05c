// Preloaded into a program (LD_PRELOAD) to end it right after it sends its first image to the
// X server, so that a profiler sees exactly the work of start-up up to the first frame.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>

namespace {
// The two xcb requests Qt's backing store sends a frame with, shared memory or plain, as
// libxcb declares them; the headers are not needed for passing the arguments on.
struct TCookie {
    unsigned int Sequence;
};
using TShmPutImage = TCookie (*)(void*, std::uint32_t, std::uint32_t, std::uint16_t, std::uint16_t,
                                 std::uint16_t, std::uint16_t, std::uint16_t, std::uint16_t,
                                 std::int16_t, std::int16_t, std::uint8_t, std::uint8_t,
                                 std::uint8_t, std::uint32_t, std::uint32_t);
using TPutImage = TCookie (*)(void*, std::uint8_t, std::uint32_t, std::uint32_t, std::uint16_t,
                              std::uint16_t, std::int16_t, std::int16_t, std::uint8_t, std::uint8_t,
                              std::uint32_t, const std::uint8_t*);
using TFlush = int (*)(void*);

[[noreturn]] void FlushAndExit(void* connection) {
    reinterpret_cast<TFlush>(dlsym(RTLD_NEXT, "xcb_flush"))(connection);
    _exit(0);
}
} // namespace

// libxcb's own names: these stand in for its functions.
// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" TCookie xcb_shm_put_image(void* c, std::uint32_t drawable, std::uint32_t gc,
                                     std::uint16_t totalWidth, std::uint16_t totalHeight,
                                     std::uint16_t srcX, std::uint16_t srcY, std::uint16_t srcWidth,
                                     std::uint16_t srcHeight, std::int16_t dstX, std::int16_t dstY,
                                     std::uint8_t depth, std::uint8_t format,
                                     std::uint8_t sendEvent, std::uint32_t segment,
                                     std::uint32_t offset) {
    reinterpret_cast<TShmPutImage>(dlsym(RTLD_NEXT, "xcb_shm_put_image"))(
        c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX, dstY,
        depth, format, sendEvent, segment, offset);
    FlushAndExit(c);
}

// NOLINTNEXTLINE(readability-identifier-naming)
extern "C" TCookie xcb_put_image(void* c, std::uint8_t format, std::uint32_t drawable,
                                 std::uint32_t gc, std::uint16_t width, std::uint16_t height,
                                 std::int16_t dstX, std::int16_t dstY, std::uint8_t leftPad,
                                 std::uint8_t depth, std::uint32_t length,
                                 const std::uint8_t* data) {
    reinterpret_cast<TPutImage>(dlsym(RTLD_NEXT, "xcb_put_image"))(
        c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, length, data);
    FlushAndExit(c);
}
