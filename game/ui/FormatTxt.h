#pragma once
// A number shown through a text template ("(data)" is the number's place).
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "game/core/MB.h"

class FormatTxt : public MB {
public:
    engine::Ref<engine::Text> txt;
    std::string format = "(data)";

    // The text becomes `format` with the number in place of "(data)", or
    // the format followed by the number when it lacks the key.
    void Data(float data);
};

// The text FormatTxt shows for `data` with `format` ("(data)" and 12.5 give "12.5").
std::string FormatTxtText(const std::string& format, float data);
