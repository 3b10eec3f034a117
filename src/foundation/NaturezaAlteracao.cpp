/*
 * Turns the typed kind of a change into its number. The text is trimmed first, and only a single
 * character among 1 to 5, 8 or 9 is a known kind.
 */
#include "foundation/NaturezaAlteracao.h"

#include "foundation/FuncoesTce.h"

namespace foundation {

int NaturezaAlteracao(const QString &IE)
{
    const QString natureza = TrimControl(IE);
    // Empty after trimming, or longer, such as "12", is the unknown kind.
    if (natureza.size() != 1)
        return kNaturezaDesconhecida;
    switch (natureza.at(0).unicode()) {
    case u'1': return 1;
    case u'2': return 2;
    case u'3': return 3;
    case u'4': return 4;
    case u'5': return 5;
    case u'8': return 8;
    case u'9': return 9;
    default: return kNaturezaDesconhecida;
    }
}

} // namespace foundation
