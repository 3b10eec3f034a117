#pragma once

#include "platform/UserError.h"

namespace sagres {

// A failure that ends the export run: a file that cannot be deleted, created
// or written, a value that cannot be converted. text() is the message shown to
// the accountant, in Portuguese, naming the file or the value.
class ErroSagres : public platform::UserError
{
public:
    using UserError::UserError;
};

// Raised after a file when the user pressed "Cancelar": the run catches it,
// says the operation was cancelled and keeps the files already written.
struct AbortoSilencioso {};

} // namespace sagres
