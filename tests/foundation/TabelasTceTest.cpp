/*
 * Exercises the auxiliary court tables through AbreTabela, LocalizaTabela and the CopiaTabelaTce
 * copy, each test starting from a fresh host installation given by the TabelasTeste fixture. When
 * their file is missing, the four general tables are built from rows the module carries, written
 * under their exact upper-case name, and then read back unchanged. A file already present is found
 * whatever its letter case or encoding and is never rewritten; an unreadable one is refused as a
 * whole, with a message. The copy's look-ups by key, by a caller's index and by prefix are checked
 * before loading, after loading and across a reload.
 */
#include "TabelasTeste.h"

#include "foundation/CopiaTabelaTce.h"
#include "foundation/TabelasTce.h"

#include "platform/data/DataPacket.h"
#include "platform/data/DataSet.h"

using foundation::AbreTabela;
using foundation::CargaTabela;
using foundation::CopiaTabelaTce;
using foundation::Definicao;
using foundation::TabelaTce;

namespace {

// Built from its code point, so the expected descriptions hold whatever encoding this source file
// is saved in.
const QString kEnDash = QString(QChar(0x2013));

// Collects one field of every row as text, in row order, so a whole column can be compared with
// one list.
QStringList Coluna(data::DataSet &ds, const QString &campo)
{
    QStringList valores;
    const int f = ds.fieldIndex(campo);
    for (int r = 0; r < ds.rowCount(); ++r)
        valores << (ds.value(r, f).isNull() ? QStringLiteral("<null>") : ds.value(r, f).toString());
    return valores;
}

// ---- the four general tables, written from the module's own rows ------------

struct TabelaGeral
{
    // The mode string that TabelaDoModo maps to a table; it also ends the generated test name.
    const char *modo;
    // The exact name the built file must be written under; the bytes are read back under this
    // spelling.
    const char *arquivo;
    // Space-separated, and compared with the CODIGO column joined by single spaces, so both order
    // and count are checked.
    const char *codigos; // in file order
    // (row, description) pairs checked one by one
    std::vector<std::pair<int, QString>> descricoes;
};

// One entry per general table. The indexes in descricoes are row positions in the built DataSet:
// for mode "01", row 23 is the 24th code listed, 62, whose description is "FE – Petrobras".
std::vector<TabelaGeral> TabelasGerais()
{
    // The trailing space comes before the en dash, so row 15 reads "Transferência de Convênios –
    // Educação – Federal".
    const QString convenios = QStringLiteral("Transferência de Convênios ");
    return {
        {"01", "RURAD_FONTE_RECURSO_2014.XML",
         "00 01 02 03 04 12 13 14 15 16 17 18 19 29 41 50 51 52 53 54 55 60 61 62 90 91 92 93 94",
         {{0, QStringLiteral("Recursos Ordinários")},
          {1, QStringLiteral("Receita de Impostos e de Transferência de Impostos - Educação")},
          {10, QStringLiteral("Contribuição para o custeio dos serviços de iluminação pública - COSIP")},
          {15, convenios + kEnDash + QStringLiteral(" Educação ") + kEnDash + QStringLiteral(" Federal")},
          {20, convenios + kEnDash + QStringLiteral(" Outros - Estadual/Municipal/Outros")},
          {23, QStringLiteral("FE ") + kEnDash + QStringLiteral(" Petrobras")},
          {28, QStringLiteral("Remuneração de depósitos bancários")}}},
        {"09", "RURAD_RECEITAEXT_2014.XML", "10000014 10000015 10000016 10000017",
         {{0, QStringLiteral("Consignações")}, {1, QStringLiteral("Débitos de Tesouraria")},
          {2, QStringLiteral("Depósitos")}, {3, QStringLiteral("Outras Operações")}}},
        {"10", "RURAD_DESPESAEXT_2014.XML", "20000010 20000011 20000012 20000017 20000018 20000019",
         {{0, QStringLiteral("Restos a Pagar")}, {1, QStringLiteral("Serviços da Dívida")},
          {5, QStringLiteral("Outras Operações")}}},
        {"37", "RURAD_OBJMILENIO_2014.XML", "1 2 3 4 5 6 7 8 9",
         {{0, QStringLiteral("Acabar com a Fome e a Miséria")},
          {5, QStringLiteral("Combater a Aids, a Malária e outras doenças")},
          {8, QStringLiteral("Outros Objetivos")}}},
    };
}

// Lets gtest print a failing parameter by its mode instead of dumping the struct's raw bytes.
void PrintTo(const TabelaGeral &caso, std::ostream *os)
{
    *os << "mode " << caso.modo;
}

// Parameterized over TabelasGerais, so each general table runs as its own instance on a fresh
// fixture.
class TabelaGeralTeste : public TabelasTeste, public ::testing::WithParamInterface<TabelaGeral>
{
};

TEST_P(TabelaGeralTeste, MissingFileIsWrittenFromTheBuiltInRowsAndReadsBackTheSame)
{
    const TabelaGeral &caso = GetParam();
    const TabelaTce tabela = foundation::TabelaDoModo(QString::fromLatin1(caso.modo)).value();
    ASSERT_FALSE(QDir(PastaTD()).exists()); // the folder is made for the file

    data::DataSet construida;
    // With no file present the table is built from the module's rows, and the result must say
    // Construida rather than Carregada.
    const CargaTabela carga = AbreTabela(tabela, construida, true);
    ASSERT_EQ(carga.situacao, CargaTabela::Construida) << carga.erro.toStdString();
    // Joining the codes lets the whole list, order included, be compared in a single assertion.
    EXPECT_EQ(Coluna(construida, QStringLiteral("CODIGO")).join(u' '), QString::fromLatin1(caso.codigos));
    for (const auto &[linha, descricao] : caso.descricoes)
        EXPECT_EQ(Coluna(construida, QStringLiteral("DESCRICAO")).value(linha), descricao) << "row " << linha;

    const QString arquivo = QString::fromLatin1(caso.arquivo);
    // An empty result means the file was written under another spelling, or not at all.
    const QByteArray bytes = LeArquivo(arquivo);
    ASSERT_FALSE(bytes.isEmpty()) << "not written under its exact name";
    // The written file must open with an XML declaration and carry both standalone="yes" and a
    // version 2.0 DATAPACKET root.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\""));
    EXPECT_TRUE(bytes.contains("standalone=\"yes\""));
    EXPECT_TRUE(bytes.contains("<DATAPACKET Version=\"2.0\">"));
    // Each column must be declared as a FixedChar string of width 256.
    for (const char *campo : {"CODIGO", "DESCRICAO"})
        EXPECT_TRUE(bytes.contains(QByteArray("<FIELD attrname=\"") + campo
                                   + "\" fieldtype=\"string\" SUBTYPE=\"FixedChar\" WIDTH=\"256\"/>"))
            << campo;

    data::DataSet lida;
    // A second open finds the file just written, so it loads it instead of building the table
    // again.
    ASSERT_EQ(AbreTabela(tabela, lida, true).situacao, CargaTabela::Carregada);
    EXPECT_EQ(lida.rows(), construida.rows());
    // Identical bytes show that loading an existing file does not write it again.
    EXPECT_EQ(LeArquivo(arquivo), bytes) << "an existing table was written again";
}

INSTANTIATE_TEST_SUITE_P(Modos, TabelaGeralTeste, ::testing::ValuesIn(TabelasGerais()),
                         [](const auto &info) { return std::string("Modo") + info.param.modo; });

TEST_F(TabelasTeste, ExistingGeneralTableIsReadAsItIsAndNeverRewritten)
{
    // A newer court table with another row, under the name in small letters.
    const QByteArray bytes = Windows1252({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                                         {QStringLiteral("CODIGO=\"10000099\" DESCRICAO=\"Cauções\"")});
    // The lower-case name differs from the built name only in letter case, so the table is
    // expected to be found rather than treated as missing.
    EscreveArquivo(QStringLiteral("rurad_receitaext_2014.xml"), bytes);

    data::DataSet ds;
    // Loaded, not built: the file's single row replaces the four rows the module carries for this
    // table.
    EXPECT_EQ(AbreTabela(TabelaTce::ReceitaExtra, ds, true).situacao, CargaTabela::Carregada);
    EXPECT_EQ(Coluna(ds, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("Cauções")});
    // Only the lower-case file is in the folder afterwards; no upper-case twin was created beside
    // it.
    EXPECT_EQ(QDir(PastaTD()).entryList(QDir::Files), QStringList{QStringLiteral("rurad_receitaext_2014.xml")});
    EXPECT_EQ(LeArquivo(QStringLiteral("rurad_receitaext_2014.xml")), bytes);
}

// ---- reading the tables the package installs ----------------------------------

struct ArquivoDeTabela
{
    // Chooses the columns written through Definicao and the table passed to LocalizaTabela and
    // AbreTabela.
    TabelaTce tabela;
    const char *nome;   // as it lies in the folder
    bool windows1252;   // else UTF-8 with its declaration
    QStringList linhas; // ROW attributes
    const char *campo;  // the field checked
    // The checked field's values in row order, written as Coluna writes them, with "<null>" for a
    // missing attribute.
    QStringList esperado;
};

// Covers each table the package installs. The encodings alternate from case to case, and the names
// mix upper, lower and mixed case in both stem and extension.
std::vector<ArquivoDeTabela> ArquivosDeTabela()
{
    return {
        {TabelaTce::FonteRecurso, "Rurad_Fonte_Recurso_2014.xml", true,
         {QStringLiteral("CODIGO=\"00\" DESCRICAO=\"Recursos Ordinários\""),
          QStringLiteral("CODIGO=\"62\" DESCRICAO=\"FE \u2013 Petrobras\"")},
         "DESCRICAO", {QStringLiteral("Recursos Ordinários"), QStringLiteral("FE \u2013 Petrobras")}},
        {TabelaTce::ReceitaExtra, "RURAD_RECEITAEXT_2014.XML", false,
         {QStringLiteral("CODIGO=\"10000014\" DESCRICAO=\"Consignações\"")}, "DESCRICAO",
         {QStringLiteral("Consignações")}},
        {TabelaTce::DespesaExtra, "rurad_despesaext_2014.XML", true,
         {QStringLiteral("CODIGO=\"20000011\" DESCRICAO=\"Serviços da Dívida\"")}, "DESCRICAO",
         {QStringLiteral("Serviços da Dívida")}},
        {TabelaTce::ObjetivoMilenio, "RURAD_OBJMILENIO_2014.XML", false,
         {QStringLiteral("CODIGO=\"9\" DESCRICAO=\"Outros Objetivos\"")}, "CODIGO", {QStringLiteral("9")}},
        // A row without a description keeps it null; an empty one stays empty.
        {TabelaTce::ReceitaOrcamentaria, "RURAD_RECEITAORC_2014.xml", true,
         {QStringLiteral("CODIGO=\"1000\" DESCRICAO=\"Receitas Correntes\" SUPERIOR=\"\" ESCRITURADA=\"N\""),
          QStringLiteral("CODIGO=\"9100\" ESCRITURADA=\"S\""),
          QStringLiteral("CODIGO=\"9200\" DESCRICAO=\"\" ESCRITURADA=\"S\" RowState=\"4\"")},
         "DESCRICAO", {QStringLiteral("Receitas Correntes"), QStringLiteral("<null>"), QString()}},
        {TabelaTce::SubElementoDespesa, "rurad_subelemdesp_2013.xml", false,
         {QStringLiteral("ELEMENTO=\"30\" SUB=\"01\" DESCRICAO=\"Combustíveis e Lubrificantes Automotivos\"")},
         "DESCRICAO", {QStringLiteral("Combustíveis e Lubrificantes Automotivos")}},
        {TabelaTce::ElementoDespesa, "RURAD_ELEMDESP_2013.XML", true,
         {QStringLiteral("ELEMENTO=\"30\" DESCRICAO=\"Material de Consumo\""),
          QStringLiteral("ELEMENTO=\"39\" DESCRICAO=\"Outros Serviços de Terceiros – Pessoa Jurídica\"")},
         "ELEMENTO", {QStringLiteral("30"), QStringLiteral("39")}},
    };
}

TEST_F(TabelasTeste, EachTableIsReadFromThePackagesFilesWhateverTheirEncodingAndLetterCase)
{
    // Each file is written into the same folder, so the final count shows that no file was added
    // for any of them.
    for (const ArquivoDeTabela &caso : ArquivosDeTabela()) {
        // The files are written with exactly the columns Definicao lists, so a load cannot fail
        // for want of a column.
        const QStringList colunas = Definicao(caso.tabela).colunas;
        const QString nome = QString::fromLatin1(caso.nome);
        SCOPED_TRACE(caso.nome);
        EscreveArquivo(nome, caso.windows1252 ? Windows1252(colunas, caso.linhas)
                                              : Utf8Declarado(colunas, caso.linhas));
        // The located path must keep the spelling found on disk, not the table's defined name.
        EXPECT_EQ(foundation::LocalizaTabela(caso.tabela), PastaTD() + nome);

        data::DataSet ds;
        const CargaTabela carga = AbreTabela(caso.tabela, ds, true);
        EXPECT_EQ(carga.situacao, CargaTabela::Carregada) << carga.erro.toStdString();
        EXPECT_EQ(Coluna(ds, QString::fromLatin1(caso.campo)), caso.esperado);
    }
    // Nothing was written next to the files found under other spellings.
    EXPECT_EQ(QDir(PastaTD()).entryList(QDir::Files).size(), qsizetype(ArquivosDeTabela().size()));
}

TEST_F(TabelasTeste, TheExactSpellingWinsWhenTwoFilesDifferOnlyInCase)
{
    const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    // Two names that differ only in the extension's case can coexist only on a case-sensitive file
    // system; the upper-case .XML spelling must be the one loaded.
    EscreveArquivo(QStringLiteral("RURAD_OBJMILENIO_2014.xml"),
                   Utf8Declarado(colunas, {QStringLiteral("CODIGO=\"1\" DESCRICAO=\"velho\"")}));
    EscreveArquivo(QStringLiteral("RURAD_OBJMILENIO_2014.XML"),
                   Utf8Declarado(colunas, {QStringLiteral("CODIGO=\"1\" DESCRICAO=\"certo\"")}));
    data::DataSet ds;
    // The situation is not checked here; only which file's row was loaded matters.
    AbreTabela(TabelaTce::ObjetivoMilenio, ds, true);
    EXPECT_EQ(Coluna(ds, QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("certo")});
}

TEST_F(TabelasTeste, TablesTheModuleDoesNotCarryAreNeverBuilt)
{
    // These three tables have no built-in rows, so a missing file can only be reported.
    for (TabelaTce tabela : {TabelaTce::ReceitaOrcamentaria, TabelaTce::SubElementoDespesa,
                             TabelaTce::ElementoDespesa}) {
        data::DataSet ds;
        // Ausente, not Construida: no file is found and nothing is written.
        EXPECT_EQ(AbreTabela(tabela, ds, true).situacao, CargaTabela::Ausente);
        // The DataSet is still opened with the defined columns and no rows, so a caller can search
        // it without first checking the situation.
        EXPECT_TRUE(ds.active());
        EXPECT_EQ(ds.rowCount(), 0);
        EXPECT_GE(ds.fieldIndex(QStringLiteral("DESCRICAO")), 0); // a search finds its columns
    }
    // The folder itself was never created, which shows that no write was attempted.
    EXPECT_FALSE(QDir(PastaTD()).exists());
}

// ---- files that cannot be used ------------------------------------------------

TEST_F(TabelasTeste, AnUnreadableFileIsReportedLeftEmptyAndNeverWrittenOver)
{
    struct Caso
    {
        const char *motivo;
        QByteArray bytes;
        // Text the error must contain: the file name when parsing fails, and the column name when
        // a column is missing.
        const char *naMensagem;
    };
    // The first packet is cut off inside METADATA; the second is well-formed but has only CODIGO.
    const Caso casos[] = {
        {"not XML", QByteArray("<DATAPACKET Version=\"2.0\"><METADATA>"), "RURAD_FONTE_RECURSO_2014.XML"},
        {"a column missing",
         Utf8Declarado({QStringLiteral("CODIGO")}, {QStringLiteral("CODIGO=\"00\"")}), "DESCRICAO"},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.motivo);
        // The same name is overwritten for each case, so each load sees only that case's bytes.
        EscreveArquivo(QStringLiteral("RURAD_FONTE_RECURSO_2014.XML"), caso.bytes);
        data::DataSet ds;
        const CargaTabela carga = AbreTabela(TabelaTce::FonteRecurso, ds, true);
        EXPECT_EQ(carga.situacao, CargaTabela::Falhou);
        EXPECT_TRUE(carga.erro.contains(QLatin1String(caso.naMensagem))) << carga.erro.toStdString();
        // Even on failure the DataSet is left with the defined columns and no rows.
        EXPECT_EQ(ds.rowCount(), 0);
        EXPECT_GE(ds.fieldIndex(QStringLiteral("DESCRICAO")), 0);
        // FonteRecurso has built-in rows, yet the bad file is kept exactly as it was and not
        // replaced by them.
        EXPECT_EQ(LeArquivo(QStringLiteral("RURAD_FONTE_RECURSO_2014.XML")), caso.bytes);
    }
}

// Hand-made packets that the look-ups misread: the sub-element table's rows
// fell short of its fields, and the export read past them; the two CODIGO
// columns made the list and the look-up pick different ones.
TEST_F(TabelasTeste, ATableThatCannotBeReadRightIsRefusedAsAWholeByEveryReader)
{
    const struct
    {
        // A hand-made packet from the fixtures' packets folder, copied into the tables folder
        // under the table's defined name.
        const char *fixture;
        TabelaTce tabela;
        // A piece of the reason the error must carry after the common opening sentence.
        const char *detalhe;
    } casos[] = {
        {"metadata_depois_de_rowdata.xml", TabelaTce::SubElementoDespesa, "a seção METADATA aparece mais de uma vez"},
        {"nomes_so_na_caixa.xml", TabelaTce::FonteRecurso, "os campos CODIGO e codigo diferem só em maiúsculas"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fixture);
        // RURAD_FIXTURES_DIR sits beside a string literal, so it joins the packets subfolder at
        // compile time.
        QFile fonte(QStringLiteral(RURAD_FIXTURES_DIR "/packets/") + QLatin1String(caso.fixture));
        ASSERT_TRUE(fonte.open(QIODevice::ReadOnly));
        const QByteArray bytes = fonte.readAll();
        const QString nome = Definicao(caso.tabela).arquivo;
        EscreveArquivo(nome, bytes);
        // Each reader must begin its error with this same sentence, naming the full path of the
        // file.
        const QString mensagem = QStringLiteral("O arquivo \"%1\" não é um pacote de dados XML válido").arg(PastaTD() + nome);

        data::DataSet ds;
        const CargaTabela carga = AbreTabela(caso.tabela, ds, true);
        EXPECT_EQ(carga.situacao, CargaTabela::Falhou);
        EXPECT_TRUE(carga.erro.startsWith(mensagem)) << carga.erro.toStdString();
        EXPECT_TRUE(carga.erro.contains(QString::fromUtf8(caso.detalhe))) << carga.erro.toStdString();
        EXPECT_EQ(ds.rowCount(), 0);
        EXPECT_EQ(LeArquivo(nome), bytes);

        // Unlike a missing file, a refused one makes the copy's reload throw, and no rows are
        // kept.
        CopiaTabelaTce copia(caso.tabela);
        EXPECT_THROW(copia.Recarrega(), data::PacketError);
        EXPECT_TRUE(copia.Dados().isEmpty());
        try {
            data::readPacketFile(PastaTD() + nome); // the export reads the rows themselves
            ADD_FAILURE() << "read without error";
        } catch (const data::PacketError &e) {
            EXPECT_TRUE(e.text().startsWith(mensagem)) << e.what();
        }
        // Removed so that the folder holds only the next case's file.
        QFile::remove(PastaTD() + nome);
    }
}

TEST_F(TabelasTeste, ABuiltTableThatCannotBeWrittenIsReportedAndStillListed)
{
    // The folder cannot be made: a plain file stands where it should go.
    QFile bloqueio(instalacao.T(QStringLiteral("%T/VRAX_8")));
    // Creating an empty file where the VRAX_8 folder should be makes it impossible to create the
    // tables folder beneath it.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();

    data::DataSet ds;
    const CargaTabela carga = AbreTabela(TabelaTce::DespesaExtra, ds, true);
    EXPECT_EQ(carga.situacao, CargaTabela::Falhou);
    // The message names the folder it tried to create, with the trailing slash that PastaTD
    // returns.
    EXPECT_EQ(carga.erro, QStringLiteral("Não é possível criar o diretório: ") + PastaTD());
    // The six DespesaExtra rows the module carries are still listed, even though the file could
    // not be written.
    EXPECT_EQ(ds.rowCount(), 6);
}

// ---- a window's or a writer's own copy ---------------------------------------

TEST_F(TabelasTeste, CopyLooksCodesUpByTheTablesKeyOrTheCallersIndex)
{
    // Three sub-elements, not in key order. Both ELEMENTO and SUB values are written with leading
    // zeros, as stored text.
    EscreveArquivo(QStringLiteral("RURAD_SUBELEMDESP_2013.XML"),
                   Utf8Declarado(Definicao(TabelaTce::SubElementoDespesa).colunas,
                                 {QStringLiteral("ELEMENTO=\"39\" SUB=\"01\" DESCRICAO=\"Passagens\""),
                                  QStringLiteral("ELEMENTO=\"30\" SUB=\"99\" DESCRICAO=\"Outros\""),
                                  QStringLiteral("ELEMENTO=\"30\" SUB=\"01\" DESCRICAO=\"Combustíveis\"")}));
    EscreveArquivo(QStringLiteral("RURAD_RECEITAORC_2014.XML"),
                   Utf8Declarado(Definicao(TabelaTce::ReceitaOrcamentaria).colunas,
                                 {QStringLiteral("CODIGO=\"1112\" DESCRICAO=\"Impostos\" ESCRITURADA=\"N\""),
                                  QStringLiteral("CODIGO=\"1113\" DESCRICAO=\"Taxas\" ESCRITURADA=\"S\"")}));

    CopiaTabelaTce sub(TabelaTce::SubElementoDespesa);
    // Before Recarrega the copy holds no rows, so every look-up fails.
    EXPECT_FALSE(sub.Localiza({QStringLiteral("30"), QStringLiteral("01")})) << "nothing loaded yet";
    ASSERT_TRUE(sub.Recarrega());
    EXPECT_TRUE(sub.Existe());
    EXPECT_EQ(sub.Descricao({QStringLiteral("30"), QStringLiteral("01")}), QStringLiteral("Combustíveis"));
    // A key that is not there gives an empty description, not an error.
    EXPECT_EQ(sub.Descricao({QStringLiteral("30"), QStringLiteral("02")}), QString());
    // Localiza with only the leading value, 39, finds a row; Aceita below needs the whole key.
    EXPECT_TRUE(sub.Localiza({QStringLiteral("39")}));
    // A code passes when its whole key is there, exactly as stored.
    EXPECT_TRUE(sub.Aceita({QStringLiteral("39"), QStringLiteral("01")}));
    EXPECT_FALSE(sub.Aceita({QStringLiteral("39"), QStringLiteral("99")}));
    // Values are compared as stored text, so "1" does not match "01" and "3" does not match "30".
    EXPECT_FALSE(sub.Aceita({QStringLiteral("39"), QStringLiteral("1")}));
    EXPECT_FALSE(sub.Aceita({QStringLiteral("3"), QStringLiteral("01")}));

    // The caller gives its own index, CODIGO then ESCRITURADA, so a look-up can ask for analytic
    // codes: 1112 is stored with N and is not found with S.
    CopiaTabelaTce analiticas(TabelaTce::ReceitaOrcamentaria, QStringLiteral("CODIGO;ESCRITURADA"));
    ASSERT_TRUE(analiticas.Recarrega());
    EXPECT_FALSE(analiticas.Localiza({QStringLiteral("1112"), QStringLiteral("S")}));
    EXPECT_TRUE(analiticas.Localiza({QStringLiteral("1113"), QStringLiteral("S")}));

    CopiaTabelaTce elementos(TabelaTce::ElementoDespesa);
    // No ElementoDespesa file exists here, so Recarrega returns false instead of throwing.
    EXPECT_FALSE(elementos.Recarrega());
    EXPECT_FALSE(elementos.Existe());
    EXPECT_FALSE(elementos.Localiza({QStringLiteral("30")}));
    EXPECT_TRUE(elementos.Aceita({QStringLiteral("30")})) << "a table not installed checks nothing";
}

TEST_F(TabelasTeste, CopyOfABadFileThrowsAndStaysEmpty)
{
    // The file exists but has no ELEMENTO column, the column this table's rows use elsewhere in
    // these tests, so loading it is refused.
    EscreveArquivo(QStringLiteral("RURAD_ELEMDESP_2013.XML"),
                   Utf8Declarado({QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")},
                                 {QStringLiteral("CODIGO=\"30\" DESCRICAO=\"Material de Consumo\"")}));
    CopiaTabelaTce elementos(TabelaTce::ElementoDespesa);
    // A bad file throws, while a missing one only returns false; either way the copy stays empty.
    EXPECT_THROW(elementos.Recarrega(), data::PacketError);
    EXPECT_FALSE(elementos.Existe());
    EXPECT_FALSE(elementos.Localiza({QStringLiteral("30")}));
}

// Marking a budget revenue code asks whether an analytic account begins with
// it; the automatic classification takes the first such account.
TEST_F(TabelasTeste, CopyFindsCodesByPrefixAndTheFirstAnalyticOneAndFollowsAReload)
{
    // Rewrites the single revenue file with the table's defined columns; it is used before the
    // first load and again to test a reload.
    const auto escreve = [this](const QStringList &linhas) {
        EscreveArquivo(QStringLiteral("RURAD_RECEITAORC_2014.XML"),
                       Utf8Declarado(Definicao(TabelaTce::ReceitaOrcamentaria).colunas, linhas));
    };
    // The codes 17210102 and 17210101 appear in that order, and ESCRITURADA uses S, lower-case s
    // and Sim to probe the analytic test.
    escreve({QStringLiteral("CODIGO=\"1721\" DESCRICAO=\"Transferências\" ESCRITURADA=\"N\""),
             QStringLiteral("CODIGO=\"17210102\" DESCRICAO=\"FPM\" ESCRITURADA=\"S\""),
             QStringLiteral("CODIGO=\"17210101\" DESCRICAO=\"Cota\" ESCRITURADA=\"S\""),
             QStringLiteral("CODIGO=\"1722\" DESCRICAO=\"Estado\" ESCRITURADA=\"s\""),
             QStringLiteral("CODIGO=\"1112\" DESCRICAO=\"Impostos\" ESCRITURADA=\"Sim\"")});
    CopiaTabelaTce copia(TabelaTce::ReceitaOrcamentaria, QStringLiteral("CODIGO;ESCRITURADA"));
    // Even an empty prefix finds nothing before the copy is loaded.
    EXPECT_FALSE(copia.ExistePrefixo(QString())) << "nothing loaded yet";
    ASSERT_TRUE(copia.Recarrega());

    // existe and existeAnalitica are ExistePrefixo's expected answers without and with the
    // analytic flag; primeiraAnalitica is the first analytic code, or empty when there is none.
    struct Caso { const char *prefixo; bool existe; bool existeAnalitica; const char *primeiraAnalitica; };
    // For prefix 1721 the analytic candidates are 17210102 and 17210101. The copy's
    // CODIGO;ESCRITURADA index puts 17210101 first, so it is the answer.
    const Caso casos[] = {
        {"1721", true, true, "17210101"},     // the first in the copy's order, not in the file's
        {"172101", true, true, "17210101"},
        {"17210102", true, true, "17210102"},
        {"1722", true, false, ""},            // "s" is not "S": case matters
        {"11", true, true, "1112"},           // "Sim" begins with "S"
        {"1", true, true, "1112"},
        {"172101020", false, false, ""},      // longer than any code
        {"9", false, false, ""},
        {"17", true, true, "17210101"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.prefixo);
        const QString prefixo = QString::fromUtf8(c.prefixo);
        EXPECT_EQ(copia.ExistePrefixo(prefixo), c.existe);
        EXPECT_EQ(copia.ExistePrefixo(prefixo, true), c.existeAnalitica);
        EXPECT_EQ(copia.PrimeiroComPrefixo(prefixo, true), QString::fromUtf8(c.primeiraAnalitica));
    }

    // ExisteCodigo matches whole codes only: 172 begins two codes but is not itself one, and 1721
    // exists but is stored with N.
    EXPECT_TRUE(copia.ExisteCodigo(QStringLiteral("1721")));
    EXPECT_FALSE(copia.ExisteCodigo(QStringLiteral("1721"), true)) << "a summary account";
    EXPECT_FALSE(copia.ExisteCodigo(QStringLiteral("172")));

    // Another file read into the same copy: the look-ups see the new rows.
    escreve({QStringLiteral("CODIGO=\"9510\" DESCRICAO=\"Dedução\" ESCRITURADA=\"S\"")});
    // Reloading the same copy replaces every earlier row, so 1721 is no longer seen.
    ASSERT_TRUE(copia.Recarrega());
    EXPECT_FALSE(copia.ExistePrefixo(QStringLiteral("1721")));
    EXPECT_EQ(copia.PrimeiroComPrefixo(QStringLiteral("95"), true), QStringLiteral("9510"));
    QFile::remove(PastaTD() + QStringLiteral("RURAD_RECEITAORC_2014.XML"));
    // Once the file is gone, Recarrega reports false and the copy is emptied, so even 95 no longer
    // matches.
    EXPECT_FALSE(copia.Recarrega());
    EXPECT_FALSE(copia.ExistePrefixo(QStringLiteral("95")));
}

} // namespace
