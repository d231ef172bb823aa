#pragma once
// Takes typed values off the front of a fuzz input; past the end every read
// gives zeros or empty text, so a harness never has to check the length.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace fuzz {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Empty() const { return size_ == 0; }
    size_t Left() const { return size_; }

    uint8_t Byte() {
        if (size_ == 0) return 0;
        uint8_t b = *data_;
        ++data_;
        --size_;
        return b;
    }
    bool Bool() { return (Byte() & 1) != 0; }
    // 0..count-1 (count > 0).
    size_t Pick(size_t count) { return Byte() % count; }

    template <class T>
    T Raw() {
        T value{};
        size_t n = size_ < sizeof(T) ? size_ : sizeof(T);
        std::memcpy(&value, data_, n);
        data_ += n;
        size_ -= n;
        return value;
    }

    // Up to `limit` bytes: a length byte, then that many bytes.
    std::string Text(size_t limit = 255) {
        size_t n = Byte();
        if (n > limit) n = limit;
        if (n > size_) n = size_;
        std::string s(reinterpret_cast<const char*>(data_), n);
        data_ += n;
        size_ -= n;
        return s;
    }
    std::string Rest() {
        std::string s(reinterpret_cast<const char*>(data_), size_);
        data_ += size_;
        size_ = 0;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
};

// Stops the harness loudly: a broken promise of the code under test.
[[noreturn]] void Fail(const char* what, std::string_view detail = {});

}  // namespace fuzz

#define FUZZ_CHECK(condition, detail)                                  \
    do {                                                               \
        if (!(condition)) ::fuzz::Fail(#condition, (detail));          \
    } while (false)
