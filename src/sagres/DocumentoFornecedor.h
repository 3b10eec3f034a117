#pragma once

// A supplier's CPF or CNPJ as the court's files send it: in the commitment
// file (the creditor) and in the supplier file; and the one rule that judges
// every CPF or CNPJ a file sends (creditors, suppliers, authorisers).

#include <QString>

namespace sagres {

struct DocumentoFornecedor
{
    // numeric(14) of the document as typed (points, slash, hyphen and blanks
    // go), or of the supplier's code when nothing is left of the document.
    QString campo;
    // The kind of person, told by the digits of the document: 11 a person
    // ("1", CPF), 14 a company ("2", CNPJ), any other count none ("").
    QString tipo;
    int digitos = 0;
    // Nothing is left of the document once cleaned: the code went instead.
    bool semDocumento = false;
    // The document passes DocumentoValido as a CPF or a CNPJ.
    bool valido = false;
};

enum class TipoDocumento { CpfOuCnpj, Cpf };

// A CPF (11 digits) or CNPJ (14 digits): nothing but digits and the marks of
// its mask (points, slash, hyphen, blanks), not all zeros. Letters, zeros only
// or another count of digits fail.
[[nodiscard]] bool DocumentoValido(const QString &documento, TipoDocumento tipo = TipoDocumento::CpfOuCnpj);

DocumentoFornecedor DocumentoDoFornecedor(const QString &INSMF, const QString &CODIF);

} // namespace sagres
