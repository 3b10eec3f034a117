#pragma once

#include "platform/UserError.h"

namespace ini {

// An INI file that exists but cannot be read, or that cannot be written
// without losing what it holds. The text is for the user, in Portuguese;
// what() carries the same text in UTF-8.
class Error : public platform::UserError
{
public:
    using UserError::UserError;
};

} // namespace ini
