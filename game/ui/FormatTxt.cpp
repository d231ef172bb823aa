/*
 * Puts a number into a text template and shows it; without a txt, Data does nothing.
 */
#include "game/ui/FormatTxt.h"

#include "game/core/A.h"
#include "util/ExtensionTypeCast.h"

std::string FormatTxtText(const std::string& format, float data) {
    return A::Format(format, {"(data)", ExtensionTypeCast::detail::NumberText(data)});
}

void FormatTxt::Data(float data) {
    if (txt) txt->SetText(FormatTxtText(format, data));
}
