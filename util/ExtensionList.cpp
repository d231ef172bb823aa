/*
 * Holds the non-template helpers behind the list templates. The IsMissingOrEmpty and TextOf
 * overloads come in matching sets, so one template loop can filter lists of several text types,
 * testing each element before viewing its characters.
 */
#include "util/ExtensionList.h"

#include "engine/log/Log.h"
#include "util/ExtensionString.h"

namespace ExtensionList::detail {

// The missing or empty texts are the ones RmvNull drops.
bool IsMissingOrEmpty(std::string_view s) { return s.empty(); }
bool IsMissingOrEmpty(const char* s) { return s == nullptr || *s == '\0'; }
bool IsMissingOrEmpty(const std::string& s) { return s.empty(); }
bool IsMissingOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
bool IsMissingOrEmpty(const std::shared_ptr<std::string>& s) { return !s || s->empty(); }
// The pointer, optional and shared_ptr overloads read without a null check, so IsMissingOrEmpty
// must have returned false first. Each view borrows the element's characters.
std::string_view TextOf(std::string_view s) { return s; }
std::string_view TextOf(const char* s) { return s; }
std::string_view TextOf(const std::string& s) { return s; }
std::string_view TextOf(const std::optional<std::string>& s) { return *s; }
std::string_view TextOf(const std::shared_ptr<std::string>& s) { return *s; }

std::vector<std::string> RemoveWhiteSpace(std::vector<std::string> texts) {
    for (std::string& s : texts) s = ExtensionString::RmvWhiteSpace(s);
    return texts;
}

void Log(const std::string& text) { engine::Log::Info(text); }

}  // namespace ExtensionList::detail
