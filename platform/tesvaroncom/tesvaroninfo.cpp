/*
 * Stores the text and the flag, moving the by-value string into place.
 */
#include "tesvaroninfo.h"

#include <utility>

TesvaronInfo::TesvaronInfo(std::string message, bool passiveMode)
    : _message(std::move(message)), _passiveMode(passiveMode)
{}
