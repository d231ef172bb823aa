// A::Format and A::TimeStr over texts from the game's data and settings.
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "game/core/A.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    std::string time = A::TimeStr(in.Raw<float>());
    FUZZ_CHECK(time.size() == 5 && std::isdigit(static_cast<unsigned char>(time[0])) && time[2] == ':', time);

    std::string format = in.Text();
    std::vector<std::string> keyDatas;
    size_t count = in.Pick(7);
    // Short pieces: a few replacements of long texts would only measure memory.
    for (size_t i = 0; i < count; ++i) keyDatas.push_back(in.Text(16));
    std::string out = A::Format(format, keyDatas);
    if (keyDatas.size() < 2) FUZZ_CHECK(out == format, out);
    if (keyDatas.size() == 2 && keyDatas[0].empty()) FUZZ_CHECK(out == format + keyDatas[1], out);
    return 0;
}
