/*
 * Writes the log entry for a key the court would read twice, naming the file in upper case, both
 * host rows and the key.
 */
#include "sagres/ChavesTce.h"

#include "sagres/ArquivoSagres.h"

namespace sagres {

using namespace Qt::Literals::StringLiterals;

void ChaveRepetida(ArquivoSagres &arquivo, const QString &linha, const QString &primeira, const QString &chave,
                   const QString &solucao)
{
    // The order and file name come from the entry being written, so the repeat is logged under
    // whichever file found it.
    arquivo.erro(arquivo.entrada().ordem, arquivo.entrada().arquivo.toUpper() + u": CHAVE REPETIDA"_s, linha,
                 u"[%1] E [%2] VÃO AO TCE COM A MESMA CHAVE (%3): O TCE RECUSA A SEGUNDA LINHA"_s.arg(primeira, linha,
                                                                                                   chave),
                 solucao);
}

} // namespace sagres
