#include "sagres/DocumentoFornecedor.h"

#include "sagres/CamposSagres.h"
#include "sagres/ContextoExecucao.h"

#include "foundation/FuncoesTce.h"

namespace sagres {

DocumentoFornecedor DocumentoDoFornecedor(const QString &INSMF, const QString &CODIF)
{
    // numeric(14) reads nothing of the run.
    static const ContextoExecucao semExecucao;
    DocumentoFornecedor d;
    const QString documento = LimpaTexto(INSMF);
    d.semDocumento = documento.isEmpty();
    d.campo = LinhaSagres(semExecucao).numerico(d.semDocumento ? LimpaTexto(CODIF) : documento, 14).texto();
    d.digitos = int(SoNumeros(INSMF).size());
    if (d.digitos == 11)
        d.tipo = QStringLiteral("1");
    else if (d.digitos == 14)
        d.tipo = QStringLiteral("2");
    return d;
}

} // namespace sagres
