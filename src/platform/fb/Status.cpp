/*
 * Turns a failed Firebird status into an Error holding the client's formatted message and every
 * gds code in the status vector.
 */
#include "Status.h"

#include "Codec.h"

#include <vector>

namespace fb::detail {

Error toError(Firebird::IUtil *util, Firebird::IStatus *status)
{
    std::vector<long> codes;
    for (const intptr_t *v = status->getErrors(); v && v[0] != isc_arg_end;) {
        if (v[0] == isc_arg_gds)
            codes.push_back(long(v[1]));
        // Each entry is a tag plus one value, except a counted string, which carries two.
        v += v[0] == isc_arg_cstring ? 3 : 2;
    }
    char buffer[4096];
    const unsigned size = util->formatStatus(buffer, sizeof buffer, status);
    QString text = win1252::decode(buffer, qsizetype(std::min<unsigned>(size, sizeof buffer)));
    while (text.endsWith(u'\n'))
        text.chop(1);
    return Error(text, std::move(codes));
}

} // namespace fb::detail
