#include "ContextoTeste.h"

#include "sagres/DocumentoFornecedor.h"

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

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

} // namespace
