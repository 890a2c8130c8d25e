#include "desk/ShelfJson.h"

#include <cstdint>
#include <cstdlib>

// Whatever the bytes, decoding gives a shelf or a clear refusal; a decoded shelf encodes
// and decodes again to the same shelf.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto decoded = ShelfJson::decode(QByteArrayView(data, static_cast<qsizetype>(size)));
    if (!decoded.shelf)
        return 0;
    const auto bytes = ShelfJson::encode(*decoded.shelf);
    if (!bytes)
        std::abort();
    const auto again = ShelfJson::decode(*bytes);
    if (!again.shelf || !(*again.shelf == *decoded.shelf))
        std::abort();
    return 0;
}
