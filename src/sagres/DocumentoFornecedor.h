#pragma once

// A supplier's CPF or CNPJ as the court's files send it: in the commitment
// file (the creditor) and in the supplier file.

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
};

DocumentoFornecedor DocumentoDoFornecedor(const QString &INSMF, const QString &CODIF);

} // namespace sagres
