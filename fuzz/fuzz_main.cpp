// The libFuzzer entry of one target; the build names the entry function.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_entries.h"

#ifndef IPELMAR_FUZZ_ENTRY
#error "IPELMAR_FUZZ_ENTRY must name an entry function"
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return iPelmar::Fuzz::IPELMAR_FUZZ_ENTRY(data, size);
}
