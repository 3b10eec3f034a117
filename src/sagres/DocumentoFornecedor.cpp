/*
 * Builds a supplier's document fields from INSMF and CODIF. The cleaned document goes as
 * numeric(14), or the code does when cleaning leaves nothing. The digit count of the raw INSMF
 * picks the kind, and DocumentoValido judges it.
 */
#include "sagres/DocumentoFornecedor.h"

#include "sagres/CamposSagres.h"
#include "sagres/ContextoExecucao.h"

#include "foundation/FuncoesTce.h"

namespace sagres {

bool DocumentoValido(const QString &documento, TipoDocumento tipo)
{
    int digitos = 0;
    bool zeros = true;
    // Mask marks and characters at or below code 32 are skipped, and any other character fails at
    // once: "123.456.789-09" counts 11 digits, not all zeros, so it passes.
    for (QChar c : documento) {
        if (c >= u'0' && c <= u'9') {
            ++digitos;
            zeros = zeros && c == u'0';
        } else if (c != u'.' && c != u'/' && c != u'-' && c.unicode() > 32) {
            return false;
        }
    }
    const bool contagem = tipo == TipoDocumento::Cpf ? digitos == 11 : (digitos == 11 || digitos == 14);
    return contagem && !zeros;
}

DocumentoFornecedor DocumentoDoFornecedor(const QString &INSMF, const QString &CODIF)
{
    // numeric(14) reads nothing of the run.
    static const ContextoExecucao semExecucao;
    DocumentoFornecedor d;
    const QString documento = foundation::LimpaTexto(INSMF);
    d.semDocumento = documento.isEmpty();
    d.campo = LinhaSagres(semExecucao).numerico(d.semDocumento ? foundation::LimpaTexto(CODIF) : documento, 14).texto();
    d.digitos = int(foundation::SoNumeros(INSMF).size());
    if (d.digitos == 11)
        d.tipo = QStringLiteral("1");
    else if (d.digitos == 14)
        d.tipo = QStringLiteral("2");
    d.valido = DocumentoValido(INSMF);
    return d;
}

} // namespace sagres
