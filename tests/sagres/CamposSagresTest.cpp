/*
 * Tests LinhaSagres, which builds a fixed-width line field by field, and the free formatting
 * functions beside it. Most tests build a fresh line from the March 2014 context, call one field
 * method with a value and a width, and compare the whole text exactly. Table-driven cases keep the
 * input and the expected text side by side. The fields clean text to upper-case letters and
 * blanks, strip and zero-fill numbers, and write dates, amounts, law, act and commitment numbers
 * and court codes. A line given an AvisosCampo list also records each value it cut and each code
 * that is not digits.
 */
#include "ContextoTeste.h"
#include "LinhaEsperada.h"

#include "sagres/CamposSagres.h"
#include "sagres/ErroSagres.h"

#include "platform/ui/RecordingSeams.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// One input, the width asked for, and the exact text the field must produce.
struct Caso {
    QString entrada;
    int largura;
    QString esperado;
};

using Campo = LinhaSagres &(LinhaSagres::*)(const QString &, int);
using Monta = std::function<void(LinhaSagres &)>;

// Each case makes a line of the one field; it must be exactly the expected text.
void ConfereCasos(Campo campo, std::initializer_list<Caso> casos)
{
    // The context is built once, but each case gets its own line, so fields never run on from the
    // case before.
    const ContextoExecucao ctx = ContextoMarco2014();
    for (const Caso &c : casos) {
        LinhaSagres linha(ctx);
        (linha.*campo)(c.entrada, c.largura);
        // The message names the input and the width, since one test covers many cases.
        EXPECT_EQ(linha.texto(), c.esperado) << "de \"" << c.entrada.toStdString() << "\", largura " << c.largura;
    }
}

TEST(CamposSagres, TextoLimpaECortaOuCompletaComBrancos)
{
    // Worked example: in "  São-Paulo/PB  " the outer blanks go, the hyphen is dropped, the slash
    // becomes a blank and accents are removed. That gives "SAOPAULO PB", padded to 12. In the next
    // case, apostrophes, quotes and backslashes also become blanks.
    ConfereCasos(&LinhaSagres::texto, {
        {u"  São-Paulo/PB  "_s, 12, u"SAOPAULO PB "_s},
        {u"d'Ávila \"x\" \\"_s, 12, u"D AVILA  X  "_s},
        {u"ABCDEFGHIJ"_s, 4, u"ABCD"_s},
        {u""_s, 3, u"   "_s},
        {u"ação"_s, 4, u"ACAO"_s},
        // A line break inside the text would split the line: it becomes a blank.
        {u"Linha 1\nLinha 2"_s, 16, u"LINHA 1 LINHA 2 "_s},
        {u"abc\r\ndef"_s, 8, u"ABC  DEF"_s},
        {u"\nabc\n"_s, 4, u"ABC "_s},
    });
}

TEST(CamposSagres, TextoSemQuebrasTiraCrLfEPodeCortarAntesDeCompletar)
{
    const ContextoExecucao ctx = ContextoMarco2014();
    const QString nome75 = QString(75, u'a');
    // corte is a length the cleaned text is cut to before padding to largura, and -1 means no cut.
    // A corte above largura still ends at largura: "ABCDEFG" with 5 and 9 gives "ABCDE". Unlike
    // texto, a bare newline vanishes, so "Programa\nde" joins into PROGRAMADE, while \r\n leaves a
    // single blank.
    const struct { QString entrada; int largura, corte; QString esperado; } casos[] = {
        {u"Programa\nde saúde"_s, 20, -1, u"PROGRAMADE SAUDE    "_s},
        {u"linha\r\n2"_s, 8, -1, u"LINHA 2 "_s},
        {nome75, 70, 69, QString(69, u'A') + u' '},
        {u"ABCDEF"_s, 5, 4, u"ABCD "_s},
        {u"ABC"_s, 5, 4, u"ABC  "_s},
        {u"ABCDEFG"_s, 5, 9, u"ABCDE"_s},
    };
    for (const auto &c : casos) {
        LinhaSagres linha(ctx);
        linha.textoSemQuebras(c.entrada, c.largura, c.corte);
        EXPECT_EQ(linha.texto(), c.esperado) << "de \"" << c.entrada.toStdString() << "\"";
    }
}

TEST(CamposSagres, NumericoTiraPontosTracosEBrancosCompletaComZerosECorta)
{
    // Dots, hyphens, slashes and blanks are removed and the rest is zero-filled on the left. A
    // comma and letters stay, so "12,5" gives "012,5" and "ab1" gives "0AB1" in upper case. A
    // value that is too long keeps its leftmost characters: "1234567" in 4 gives "1234".
    ConfereCasos(&LinhaSagres::numerico, {
        {u"1.234"_s, 6, u"001234"_s},
        {u"12-3/4"_s, 6, u"001234"_s},
        {u" 1 2 "_s, 4, u"0012"_s},
        {u"12,5"_s, 5, u"012,5"_s},
        {u"ab1"_s, 4, u"0AB1"_s},
        {u"1234567"_s, 4, u"1234"_s},
        {u""_s, 3, u"000"_s},
        {u"0"_s, 11, u"00000000000"_s},
    });
}

TEST(CamposSagres, BrutoGuardaOValorComoEstaSoCortaOuCompleta)
{
    // Only padding, cutting and control characters change the value. Case, accents and a leading
    // blank are kept, a newline becomes a blank, and width 0 writes nothing.
    ConfereCasos(&LinhaSagres::bruto, {
        {u"ABC"_s, 5, u"ABC  "_s},
        {u"abcdef"_s, 3, u"abc"_s},
        {u" x"_s, 3, u" x "_s},
        {u"São"_s, 3, u"São"_s},
        {u""_s, 2, u"  "_s},
        {u"A\nB"_s, 3, u"A B"_s},
        {u"abc"_s, 0, u""_s},
    });
}

// A control character or a no-break space, inside a value or as the padding
// a fixed-length buffer leaves after it, is a blank in the line whatever the
// field's kind: no byte of the file is a control code.
TEST(CamposSagres, ControlesENulViramBrancosEmTodoCampo)
{
    const ContextoExecucao ctx = ContextoMarco2014();
    const QString nul(1, QChar(0));
    // In the codigo case the trailing NUL becomes a blank, and blanks around a code are dropped,
    // so "0201" is zero-filled to 00201. In the literal case only the NUL changes.
    const struct { const char *nome; Monta monta; QString esperado; } casos[] = {
        {"texto com NUL dentro", [&](LinhaSagres &l) { l.texto(u"AB"_s + nul + u"cd"_s, 6); }, u"AB CD "_s},
        {"texto num buffer de NUL", [&](LinhaSagres &l) { l.texto(u"Rua"_s + QString(5, QChar(0)), 5); },
         u"RUA  "_s},
        {"texto com TAB, DEL e US", [](LinhaSagres &l) { l.texto(u"a\tb\u007Fc\u001Fd"_s, 7); }, u"A B C D"_s},
        {"texto com espaco sem quebra", [](LinhaSagres &l) { l.texto(u"JOSE\u00A0SILVA"_s, 10); },
         u"JOSE SILVA"_s},
        {"texto sem quebras", [&](LinhaSagres &l) { l.textoSemQuebras(u"x"_s + nul + u"\ny"_s, 4); }, u"X Y "_s},
        {"bruto num buffer de NUL", [&](LinhaSagres &l) { l.bruto(u"AB"_s + nul + nul, 4); }, u"AB  "_s},
        {"bruto com controle", [](LinhaSagres &l) { l.bruto(u"\u0001\u0002"_s, 3); }, u"   "_s},
        {"numerico num buffer de NUL", [&](LinhaSagres &l) { l.numerico(u"12"_s + nul + nul, 4); }, u"0012"_s},
        {"codigo num buffer de NUL", [&](LinhaSagres &l) { l.codigo(u"0201"_s + nul, 5, CampoTce::UNIDADE); },
         u"00201"_s},
        {"literal com NUL", [&](LinhaSagres &l) { l.literal(nul + u"1"_s); }, u" 1"_s},
    };
    for (const auto &c : casos) {
        LinhaSagres linha(ctx);
        c.monta(linha);
        EXPECT_EQ(linha.texto(), c.esperado) << c.nome;
    }
}

// A name is empty when the line would send it blank: what the cleaning
// removes or blanks, and nothing else, is no name.
TEST(CamposSagres, TextoVazioEhOQueALinhaMandariaEmBranco)
{
    // "0" counts as a name, and so does a letter after a dash or a no-break space: anything that
    // survives cleaning is enough.
    const struct { QString texto; bool vazio; } casos[] = {
        {u""_s, true},
        {u"   "_s, true},
        {u"---"_s, true},
        {u"'\"/\\"_s, true},
        {u"\u00A0\u00A0"_s, true},
        {QString(4, QChar(0)), true},
        {u"- / \u00A0 \t\r\n"_s, true},
        {u"-A-"_s, false},
        {u"\u00A0X"_s, false},
        {u"0"_s, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(TextoVazio(c.texto), c.vazio) << c.texto.toStdString();
}

// The fields go into the line one after the other, each padded or cut in
// place after the ones before it.
TEST(CamposSagres, CamposSeguidosFicamCadaUmEmSuaLargura)
{
    const ContextoExecucao ctx = ContextoMarco2014();
    LinhaSagres linha(ctx);
    // Trace: 42 becomes 00042, then "x" plus the carriage return as a blank gives "x  ". 1234567
    // is cut to 123, são\n gives SAO and two blanks, and abc at width 0 adds nothing. longo is cut
    // to lo and 1.2 gives 0012, for 22 characters in all.
    linha.numerico(u"42"_s, 5).bruto(u"x\r"_s, 3).numerico(u"1234567"_s, 3).texto(u"são\n"_s, 5).bruto(u"abc"_s, 0)
        .bruto(u"longo"_s, 2).numerico(u"1.2"_s, 4);
    EXPECT_EQ(linha.texto(), u"00042x  123SAO  lo0012"_s);
}

TEST(CamposSagres, DataAnoCompetenciaEZeros)
{
    const ContextoExecucao ctx = ContextoMarco2014();
    // Dates are written DDMMYYYY. ano and competencia take no value and come from the context:
    // 2014 and 032014 for the March run.
    EXPECT_EQ(LinhaSagres(ctx).data(QDate(2014, 3, 5)).texto(), u"05032014"_s);
    EXPECT_EQ(LinhaSagres(ctx).data(QDate()).texto(), u"30121899"_s);   // a null date is day zero
    EXPECT_EQ(LinhaSagres(ctx).ano().texto(), u"2014"_s);
    EXPECT_EQ(LinhaSagres(ctx).competencia().texto(), u"032014"_s);
    EXPECT_EQ(LinhaSagres(ctx).zeros().texto(), u"000000"_s);
    EXPECT_EQ(LinhaSagres(ctx).literal(u"000000000000"_s).texto(), u"000000000000"_s);
}

TEST(CamposSagres, UGDaEntidadeOuDaUnidadeDigitadaSemCortar)
{
    ContextoExecucao ctx = ContextoMarco2014();
    ctx.janela.edUnidade = u" 201009 "_s;
    // Entity codes are zero-filled on the left to six, so "2010" gives 002010. Entities 0 and 99
    // are not in this map and fall back to edUnidade.
    ctx.gestoras = {{1, u"201001"_s}, {2, u""_s}, {3, u"1234567"_s}, {4, u"2010"_s}};
    const struct { int empresa; QString esperado; } casos[] = {
        {1, u"201001"_s},
        {2, u"000000"_s},    // an entity without a code
        {3, u"1234567"_s},   // never cut: the line grows by one
        {4, u"002010"_s},
        {0, u"201009"_s},    // the typed code, without its blanks
        {99, u"201009"_s},   // an entity outside the table
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaSagres(ctx).ug(c.empresa).texto(), c.esperado) << "entidade " << c.empresa;
}

TEST(CamposSagres, UGDeSeteCaracteresAlongaALinha)
{
    ContextoExecucao ctx = ContextoMarco2014();
    ctx.gestoras.insert(3, u"1234567"_s);
    const LinhaEsperada esperada({
        {"unidade gestora", "UG", 7, u"1234567"_s},
        {"ano", "ano", 4, u"2014"_s},
        {"nome", "texto", 10, u"CAMARA    "_s},
        {"zeros", "zeros", 6, u"000000"_s},
    });
    const LinhaSagres linha = LinhaSagres(ctx).ug(3).ano().texto(u"Câmara"_s, 10).zeros();
    EXPECT_TRUE(esperada.confere(linha.texto()));
    // A six-character unit would make 6+4+10+6 = 26. The seven-character code pushes every later
    // field one place, giving 27.
    EXPECT_EQ(linha.texto().size(), 27);
}

TEST(CamposSagres, EmpenhoPeloFormatoDaEntidadeDepoisNumerico7)
{
    ContextoExecucao ctx = ContextoMarco2014();
    // Under M the digits are zero-filled to seven. Under P the slash in "123/2014" is dropped,
    // giving 1232014, and eight digits are cut to their first seven. The unknown format X only
    // zero-fills. FormataNumeroEmpenho gives the text before the seven-digit step, so under M
    // "12345" stays "12345".
    const struct { QString formato, numero, esperado; } casos[] = {
        {u"D"_s, u"123/456"_s, u"0123456"_s},
        {u"D"_s, u"1234/567"_s, u"1234567"_s},
        {u"D"_s, u"12345"_s, u"0001234"_s},   // neither form: characters 1-4 and 6-8
        {u"M"_s, u"12345"_s, u"0012345"_s},
        {u"M"_s, u"123456"_s, u"0123456"_s},
        {u"P"_s, u"123/2014"_s, u"1232014"_s},
        {u"P"_s, u"12345678"_s, u"1234567"_s},
        {u"X"_s, u"7"_s, u"0000007"_s},
    };
    for (const auto &c : casos) {
        ctx.TipoNEMPG = c.formato;
        EXPECT_EQ(LinhaSagres(ctx).empenho(c.numero).texto(), c.esperado)
            << c.numero.toStdString() << " no formato " << c.formato.toStdString();
    }
    EXPECT_EQ(FormataNumeroEmpenho(u"123/456"_s, u"D"_s), u"0123456"_s);
    EXPECT_EQ(FormataNumeroEmpenho(u"12345"_s, u"M"_s), u"12345"_s);
}

TEST(CamposSagres, ValorSempreComVirgulaQualquerQueSejaOSeparadorDaEstacao)
{
    // Every amount has 13 integer digits, a comma and 2 decimals, 16 characters in all. Text is
    // read with either a comma or a dot, so "1234,5" and "1234.5" both give 1234,50. A double such
    // as 0.125 rounds up to 0,13.
    const struct { fb::Value valor; QString esperado; } casos[] = {
        {fb::Decimal(123450, 2), u"0000000001234,50"_s},
        {fb::Decimal(-123450, 2), u"0000000001234,50"_s},   // the sign is not written
        {fb::Decimal(0, 2), u"0000000000000,00"_s},
        {fb::Value(), u"0000000000000,00"_s},                // null: zero, not a failed run
        {u""_s, u"0000000000000,00"_s},
        {fb::Decimal(1005, 3), u"0000000000001,01"_s},      // half away from zero
        {fb::Decimal(-1005, 3), u"0000000000001,01"_s},
        {fb::Decimal(1004999, 6), u"0000000000001,00"_s},
        {0.125, u"0000000000000,13"_s},
        {qint64(7), u"0000000000007,00"_s},
        {u"1234,5"_s, u"0000000001234,50"_s},
        {u"1234.5"_s, u"0000000001234,50"_s},
        {fb::Decimal(999999999999999, 2), u"9999999999999,99"_s},
        {fb::Decimal(1000000000000000, 2), u"10000000000000,0"_s},   // 10^13 keeps its first 16 characters
    };
    // Both separators are tried, each set in the recording seams and in the context alike, and
    // every case must give the same comma-written text.
    for (const QChar separador : {u',', u'.'}) {
        ui::RecordingSeams seams;
        seams.separator = separador;
        ContextoExecucao ctx = ContextoMarco2014();
        ctx.separadorDecimal = separador;
        for (const auto &c : casos)
            EXPECT_EQ(LinhaSagres(ctx).valor(c.valor).texto(), c.esperado)
                << c.valor.toString().toStdString() << " com separador " << char(separador.unicode());
    }
}

// A writer that leaves out the amounts the field would write as 0,00 asks
// the rounded number: zero exactly when the field shows no cent, and the field
// written from it is the one written from the value.
TEST(CamposSagres, ValorEmCentavosEhZeroQuandoOCampoNaoMostraCentavo)
{
    const struct { fb::Value valor; bool zero; } casos[] = {
        {fb::Decimal(0, 2), true},
        {fb::Value(), true},
        {u""_s, true},
        {fb::Decimal(4, 3), true},        // 0,004: below half a cent
        {fb::Decimal(-4, 3), true},
        {fb::Decimal(5, 3), false},       // 0,005 rounds to 0,01
        {fb::Decimal(-5, 3), false},
        {fb::Decimal(1, 2), false},
        {0.004, true},
        {u"0,006"_s, false},
    };
    ui::RecordingSeams seams;
    const ContextoExecucao ctx = ContextoMarco2014();
    for (const auto &c : casos) {
        // A units() of zero means the amount rounded to cents is nothing: 0,004 gives zero units,
        // 0,005 does not.
        const fb::Decimal centavos = ValorEmCentavos(c.valor);
        EXPECT_EQ(centavos.units() == 0, c.zero) << c.valor.toString().toStdString();
        EXPECT_EQ(LinhaSagres(ctx).valor(centavos).texto(), LinhaSagres(ctx).valor(c.valor).texto())
            << c.valor.toString().toStdString();
        EXPECT_EQ(c.zero, LinhaSagres(ctx).valor(c.valor).texto() == u"0000000000000,00"_s)
            << c.valor.toString().toStdString();
    }
}

TEST(CamposSagres, ValorQueNaoEhNumeroParaAGeracaoDizendoQual)
{
    // FAIL() ends the test, so it is reached only when FormataValor returns instead of throwing
    // ErroSagres. The error text quotes the value as given.
    try {
        FormataValor(u"12a"_s);
        FAIL() << "um texto que não é número passou";
    } catch (const ErroSagres &e) {
        EXPECT_EQ(e.text(), u"O valor \"12a\" não é um número válido."_s);
    }
}

TEST(CamposSagres, NumeroDeLeiComQuatroDigitosEOAno)
{
    const ContextoExecucao ctx = ContextoMarco2014();
    // The law number is zero-filled to four digits and followed by the year, in an 8-character
    // field. "12345" keeps its five digits and leaves only 201 of the year, and "2147483647" is
    // cut to its first eight digits.
    const struct { QString lei, esperado; } casos[] = {
        {u"45"_s, u"00452014"_s},
        {u"0045"_s, u"00452014"_s},
        {u""_s, u"00002014"_s},
        {u"12345"_s, u"12345201"_s},
        {u"45    "_s, u"00452014"_s},   // a CHAR column's blanks
        {u"2147483647"_s, u"21474836"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaSagres(ctx).lei(c.lei).texto(), c.esperado) << "lei " << c.lei.toStdString();
}

TEST(CamposSagres, NumeroDeLeiQueNaoEhInteiroParaAGeracao)
{
    // Each of these is refused: a slash, one above the largest 32-bit int, a sign, an inner blank,
    // and letters. ADD_FAILURE lets the loop go on to the next law.
    for (const QString &lei : {u"12/2014"_s, u"2147483648"_s, u"-5"_s, u"4 5"_s, u"XLV"_s}) {
        try {
            FormataLei(lei, u"2014"_s);
            ADD_FAILURE() << "a lei " << lei.toStdString() << " passou";
        } catch (const ErroSagres &e) {
            EXPECT_TRUE(e.text().contains(u'"' + lei + u'"')) << e.text().toStdString();
        }
    }
}

} // namespace

namespace {

// Decree and law numbers of the budget changes: never a conversion, whatever
// the host keeps in the column.
TEST(CamposSagres, NumeroDeAtoComQuatroDigitosEOAnoSemFalhar)
{
    const ContextoExecucao ctx = ContextoMarco2014();
    // Unlike lei, the act number is only stripped like numerico before the year is added. So
    // "45/2013" becomes 452013, and with 2014 appended it is cut to 45201320.
    const struct { QString numero, esperado; } casos[] = {
        {u"12"_s, u"00122014"_s},
        {u"0012"_s, u"00122014"_s},
        {u""_s, u"00002014"_s},
        {u"12345"_s, u"12345201"_s},     // five digits leave three of the year
        {u"45/2013"_s, u"45201320"_s},   // the slash vanishes, nothing fails
        {u" 7 "_s, u"00072014"_s},
        {u"1.234"_s, u"12342014"_s},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaSagres(ctx).ato(c.numero).texto(), c.esperado) << "ato " << c.numero.toStdString();
}

} // namespace

namespace {

// What a line with a warnings list told about one field, as "TIPO|campo|largura|valor|gravado".
std::string Aviso(const AvisoCampo &a)
{
    // The parts are joined with bars in the order the expectations use. An empty campo leaves two
    // bars together, as in "excede||7|...".
    return (QString(a.tipo == AvisoCampo::Tipo::Excede ? u"excede"_s : u"codigo"_s) + u'|' + a.campo + u'|'
            + QString::number(a.largura) + u'|' + a.valor + u'|' + a.gravado)
        .toStdString();
}

} // namespace

// A value that does not fit keeps the court's width and is told whole; a
// court code with letters or only blanks is told; a value that fits, a code
// of digits (blanks around it are storage), and the fields whose cut is the
// rule tell nothing.
TEST(CamposSagres, ValoresQueNaoCabemECodigosQueNaoSaoDigitosSaoAvisados)
{
    ContextoExecucao ctx = ContextoMarco2014();
    // Each case gives the line text and its warnings in recorded order. A code both too long and
    // not digits gives excede, then codigo. The warning keeps the value as given, so "12.345-678"
    // is told whole although 1234567 was written. numericoCortado cuts by rule and tells nothing.
    // 19999999999999,98 is 17 characters and keeps its first 16. A negative amount of the largest
    // size fits, because the sign is not written.
    const struct { const char *nome; Monta monta; QString linha; std::vector<std::string> avisos; } casos[] = {
        {"numero de oito digitos em sete", [](LinhaSagres &l) { l.numerico(u"50000601"_s, 7); }, u"5000060"_s,
         {"excede||7|50000601|5000060"}},
        {"numero limpo maior que o campo", [](LinhaSagres &l) { l.numerico(u"12.345-678"_s, 7, u"X"_s); },
         u"1234567"_s, {"excede|X|7|12.345-678|1234567"}},
        {"numero que cabe", [](LinhaSagres &l) { l.numerico(u"1.234.567"_s, 7); }, u"1234567"_s, {}},
        {"cheque cortado pela regra", [](LinhaSagres &l) { l.numericoCortado(u"12345678"_s, 6); }, u"123456"_s, {}},
        {"soma maior que o valor",
         [](LinhaSagres &l) { l.valor(fb::Decimal(1999999999999998, 2)); }, u"19999999999999,9"_s,
         {"excede|VALOR|16|19999999999999,98|19999999999999,9"}},
        {"maior valor que cabe", [](LinhaSagres &l) { l.valor(fb::Decimal(-999999999999999, 2)); },
         u"9999999999999,99"_s, {}},
        {"codigo com letras", [](LinhaSagres &l) { l.codigo(u"PZ01"_s, 4, CampoTce::PROJATIV); }, u"PZ01"_s,
         {"codigo|PROJETO/ATIVIDADE|4|PZ01|PZ01"}},
        {"codigo em branco", [](LinhaSagres &l) { l.codigo(u"   "_s, 2, CampoTce::FUNCAO); }, u"00"_s,
         {"codigo|FUNCAO|2|   |00"}},
        {"codigo nulo", [](LinhaSagres &l) { l.codigo(QString(), 5, CampoTce::UNIDADE); }, u"00000"_s,
         {"codigo|UNIDADE ORCAMENTARIA|5||00000"}},
        {"codigo com brancos em volta", [](LinhaSagres &l) { l.codigo(u" 12 "_s, 3, CampoTce::SUBFUNCAO); },
         u"012"_s, {}},
        {"codigo longo e com letras", [](LinhaSagres &l) { l.codigo(u"0UQZ1X"_s, 5, CampoTce::UNIDADE); },
         u"0UQZ1"_s, {"excede|UNIDADE ORCAMENTARIA|5|0UQZ1X|0UQZ1", "codigo|UNIDADE ORCAMENTARIA|5|0UQZ1X|0UQZ1"}},
        {"subelemento com letra", [](LinhaSagres &l) { l.codigo(u"A1"_s, 2, CampoTce::SUBELEMENTO); }, u"A1"_s,
         {"codigo|SUBELEMENTO|2|A1|A1"}},
        // One reading of a court code in every file: blanks around it go, a
        // code of digits is zero-filled, any other goes as typed and is told.
        {"fonte de um digito", [](LinhaSagres &l) { l.codigo(u"1"_s, 2, CampoTce::FONTE); }, u"01"_s, {}},
        {"fonte com branco antes", [](LinhaSagres &l) { l.codigo(u" 7"_s, 2, CampoTce::FONTE); }, u"07"_s, {}},
        {"fonte num buffer de NUL", [](LinhaSagres &l) { l.codigo(u"3\0\0\0"_s, 2, CampoTce::FONTE); }, u"03"_s, {}},
        {"unidade com ponto", [](LinhaSagres &l) { l.codigo(u"02.05"_s, 5, CampoTce::UNIDADE); }, u"02.05"_s,
         {"codigo|UNIDADE ORCAMENTARIA|5|02.05|02.05"}},
        {"unidade curta com traco", [](LinhaSagres &l) { l.codigo(u" 2-5 "_s, 5, CampoTce::UNIDADE); }, u"2-5  "_s,
         {"codigo|UNIDADE ORCAMENTARIA|5| 2-5 |2-5  "}},
        {"unidade de seis digitos", [](LinhaSagres &l) { l.codigo(u"020105"_s, 5, CampoTce::UNIDADE); },
         u"02010"_s, {"excede|UNIDADE ORCAMENTARIA|5|020105|02010"}},
        // Numbers that lose digits in their field are told wherever they are.
        {"receita de onze digitos", [](LinhaSagres &l) { l.receita(u"1.1.1.2.02.001.01"_s, 10); }, u"1112020010"_s,
         {"excede|CODIGO DA RECEITA|10|1.1.1.2.02.001.01|1112020010"}},
        {"lei de cinco digitos", [](LinhaSagres &l) { l.lei(u"12345"_s); }, u"12345201"_s,
         {"excede|NUMERO DA LEI|8|12345|12345201"}},
        {"lei que cabe", [](LinhaSagres &l) { l.lei(u"1234  "_s); }, u"12342014"_s, {}},
        {"decreto com ano", [](LinhaSagres &l) { l.ato(u"45/2013"_s); }, u"45201320"_s,
         {"excede|NUMERO DO ATO|8|45/2013|45201320"}},
        {"decreto que cabe", [](LinhaSagres &l) { l.ato(u" 7 "_s); }, u"00072014"_s, {}},
        {"nota fiscal longa", [](LinhaSagres &l) { l.bruto(u"1234567890123456"_s, 15, CampoTce::NOTA_FISCAL); },
         u"123456789012345"_s, {"excede|NUMERO DA NOTA FISCAL|15|1234567890123456|123456789012345"}},
        {"brancos de um CHAR cortados", [](LinhaSagres &l) { l.bruto(u"123   "_s, 3, CampoTce::NOTA_FISCAL); },
         u"123"_s, {}},
        {"licitacao de numero longo",
         [](LinhaSagres &l) { l.brutoDe(u"234561998"_s, 9, CampoTce::LICITACAO, u"123456/98"_s, true); },
         u"234561998"_s, {"excede|NUMERO DA LICITACAO|9|123456/98|234561998"}},
        {"licitacao longa sem barra",
         [](LinhaSagres &l) { l.brutoDe(u"1234562014"_s, 9, CampoTce::LICITACAO, u"123456"_s); }, u"123456201"_s,
         {"excede|NUMERO DA LICITACAO|9|123456|123456201"}},
        {"receita pontuada", [](LinhaSagres &l) { l.receita(u"1.1.1.2.02"_s, 10); }, u"111202    "_s, {}},
        {"receita com letras", [](LinhaSagres &l) { l.receita(u"1.1.X"_s, 10); }, u"11        "_s,
         {"codigo|CODIGO DA RECEITA|10|1.1.X|11        "}},
        {"empenho com barra", [](LinhaSagres &l) { l.empenho(u"123/2014"_s); }, u"1232014"_s, {}},
        {"empenho em branco", [](LinhaSagres &l) { l.empenho(u"  "_s); }, u"0000000"_s,
         {"codigo|NUMERO DO EMPENHO|7|  |0000000"}},
        {"empenho com letra", [](LinhaSagres &l) { l.empenho(u"12A/14"_s); }, u"0012A14"_s,
         {"codigo|NUMERO DO EMPENHO|7|12A/14|0012A14"}},
        {"empenho longo", [](LinhaSagres &l) { l.empenho(u"12345/2014"_s); }, u"1234520"_s,
         {"excede|NUMERO DO EMPENHO|7|12345/2014|1234520"}},
        {"programatica com funcao de letras",
         [](LinhaSagres &l) { l.programatica(u"02010"_s, u"FZ"_s, u"122"_s, u"0004"_s, u"2001"_s); },
         u"02010FZ12200042001000000"_s, {"codigo|FUNCAO|2|FZ|FZ"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        AvisosCampo avisos;
        // The list is passed by address, and the line appends a warning to it as each field is
        // written.
        LinhaSagres linha(ctx, &avisos);
        c.monta(linha);
        EXPECT_EQ(linha.texto(), c.linha);
        std::vector<std::string> obtidos;
        for (const AvisoCampo &a : avisos)
            obtidos.push_back(Aviso(a));
        // Comparing the whole vector checks the count and the order, so an extra or a missing
        // warning fails the case.
        EXPECT_EQ(obtidos, c.avisos);
        // Without a list the line is the same and tells nothing.
        LinhaSagres semLista(ctx);
        c.monta(semLista);
        EXPECT_EQ(semLista.texto(), c.linha);
    }
}
