#pragma once

// Internal to the Firebird layer: turning Firebird's status into fb::Error.

#include "Attachment.h"
#include "Client.h"
#include "Error.h"
#include "Owned.h"

#include <firebird/Interface.h>

namespace fb::detail {

// Formats a failed status the way the Firebird client does and collects its
// error codes.
Error toError(Firebird::IUtil *util, Firebird::IStatus *status);

// Runs `call` with a throwing status wrapper and turns Firebird's exception
// into fb::Error.
template<class F>
auto guarded(Firebird::IUtil *util, Firebird::IStatus *status, F &&call)
{
    Firebird::ThrowStatusWrapper wrapper(status);
    try {
        return call(&wrapper);
    } catch (const Firebird::FbException &e) {
        throw toError(util, e.getStatus());
    }
}

// As guarded(), for a call on an attachment: a failure that says the
// attachment is gone marks it lost.
template<class F>
auto guarded(Attachment &attachment, F &&call)
{
    try {
        return guarded(attachment.client()->util(), attachment.status(), std::forward<F>(call));
    } catch (const Error &e) {
        attachment.noteFailure(e);
        throw;
    }
}

// Ends the object `owned` holds with `call(interface, status)` the way a
// destructor must: nothing is reported, and an object the call could not
// end is given back all the same.
template<class T, class F>
void endQuietly(Owned<T> &owned, Firebird::IStatus *status, F &&call) noexcept
{
    if (!owned)
        return;
    Firebird::CheckStatusWrapper st(status);
    call(owned.get(), &st);
    if (!(st.getState() & Firebird::IStatus::STATE_ERRORS))
        owned.ended();
    owned.reset();
}

} // namespace fb::detail
