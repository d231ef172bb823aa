#pragma once
// Image files (screenshots, captures) written whole or not at all: encoded in
// memory, written to a temporary file beside the target, every write and the
// close checked, then renamed into place. A full disk or a bad folder is an
// error with the system's reason, and an older file at the path stays as it was.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class ImageFileFormat { Png, Jpeg, Bmp, Tga };

// The format a path's extension names (any case): .png, .jpg/.jpeg, .bmp,
// .tga; no extension means PNG. Nothing for any other extension.
std::optional<ImageFileFormat> ImageFileFormatFor(const std::string& path);
// The extensions that can be written, for messages: ".png, .jpg, .bmp or .tga".
std::string ImageFileExtensions();

// Row order of the pixels handed in: OpenGL reads back bottom row first.
enum class ImageRows { TopFirst, BottomFirst };

// Writes RGBA8 pixels (width * height * 4 bytes) in the format the path's
// extension names. False with "cannot write <path>: <reason>" in *error.
bool WriteImageFile(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height,
                    ImageRows rows, std::string* error);

// Bytes into a file the same way. A path that exists and is not a regular
// file (a device, a pipe) is written straight into, each write checked.
// On failure *error holds the reason alone (the system's words).
bool WriteFileWhole(const std::string& path, std::span<const uint8_t> bytes, std::string* error);

}  // namespace engine
