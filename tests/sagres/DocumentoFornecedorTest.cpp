/*
 * Tests how a supplier's stored document and code become the 14-character document field, its kind
 * and its flags. DocumentoDoFornecedor classifies by digit count (11 for a CPF, 14 for a CNPJ) and
 * falls back to the code when the document holds only marks and blanks. DocumentoValido applies
 * the shared validity rule, which the valido flag follows.
 */
#include "ContextoTeste.h"

#include "sagres/DocumentoFornecedor.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// One input pair with the expected field, kind and no-document flag.
struct CasoDocumento
{
    const char *nome;
    QString INSMF;
    QString CODIF;
    QString campo;
    QString tipo;
    bool semDocumento;
};

// The kind goes by the digits, not by how the document was typed or stored.
TEST(DocumentoFornecedor, CampoETipoPelosDigitosDoDocumento)
{
    // The field is the digits left-padded with zeros to 14. With no digits or letters, the code
    // fills it (502 gives 00000000000502) and semDocumento is set. Twelve digits or plain letters
    // get no kind but still count as a document, and letters come out upper-cased.
    const CasoDocumento casos[] = {
        {"CPF pontuado", u"123.456.789-09"_s, u"504"_s, u"00012345678909"_s, u"1"_s, false},
        {"CNPJ pontuado", u"08.888.888/0001-01"_s, u"501"_s, u"08888888000101"_s, u"2"_s, false},
        {"CNPJ sem pontuacao", u"12345678000190"_s, u"7"_s, u"12345678000190"_s, u"2"_s, false},
        {"CPF sem pontuacao", u"12345678909"_s, u"7"_s, u"00012345678909"_s, u"1"_s, false},
        {"CPF pontuado com brancos ate 18", u"123.456.789-09    "_s, u"7"_s, u"00012345678909"_s, u"1"_s, false},
        {"sem documento", QString(), u"502"_s, u"00000000000502"_s, QString(), true},
        {"so pontuacao e brancos", u"  -  "_s, u"503"_s, u"00000000000503"_s, QString(), true},
        {"doze digitos", u"12.345.678/0001-"_s, u"7"_s, u"00123456780001"_s, QString(), false},
        {"so letras", u"isento"_s, u"7"_s, u"00000000ISENTO"_s, QString(), false},
    };
    for (const CasoDocumento &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const DocumentoFornecedor d = DocumentoDoFornecedor(caso.INSMF, caso.CODIF);
        EXPECT_EQ(d.campo, caso.campo);
        EXPECT_EQ(d.tipo, caso.tipo);
        EXPECT_EQ(d.semDocumento, caso.semDocumento);
    }
}

// One rule for every CPF or CNPJ a file sends: digits and the marks of the
// mask, 11 or 14 of them (11 for a CPF), not all zeros.
TEST(DocumentoFornecedor, DocumentoValidoSoComDigitosDaMascaraNaContagemCertaENaoZerado)
{
    const struct { const char *nome; QString documento; bool cpfOuCnpj, cpf; } casos[] = {
        {"CPF pontuado", u"123.456.789-09"_s, true, true},
        {"CNPJ pontuado", u"08.888.888/0001-01"_s, true, false},
        {"CPF com brancos em volta", u" 12345678909 "_s, true, true},
        {"letras", u"ORDXYZWVUTS"_s, false, false},
        {"onze digitos e uma letra", u"1234567890X1"_s, false, false},
        {"zeros", u"00000000000"_s, false, false},
        {"CNPJ de zeros pontuado", u"00.000.000/0000-00"_s, false, false},
        {"dezoito digitos", u"123456789012345678"_s, false, false},
        {"dez digitos", u"1234567890"_s, false, false},
        {"vazio", QString(), false, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The second call also requires exactly 11 digits, so a valid CNPJ fails it; the third
        // shows that valido follows the same rule as the first.
        EXPECT_EQ(DocumentoValido(c.documento), c.cpfOuCnpj);
        EXPECT_EQ(DocumentoValido(c.documento, TipoDocumento::Cpf), c.cpf);
        EXPECT_EQ(DocumentoDoFornecedor(c.documento, u"7"_s).valido, c.cpfOuCnpj);
    }
}

} // namespace
