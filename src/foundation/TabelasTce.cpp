/*
 * Describes the seven court tables in one static vector indexed by the enum value, and opens them.
 * AbreTabela looks for the file in the auxiliary folder, by exact name first and then ignoring
 * case. A file it finds is loaded and checked for the required columns. When there is no file and
 * building was asked for, one of the four general tables is built from its built-in rows and saved
 * as a new file. Every read failure leaves the data set open, empty and with the table's columns.
 * Only a failed save of a built table keeps its rows. Exceptions become message text through
 * MensagemDe.
 */
#include "TabelasTce.h"

#include "foundation/Configuracao.h"
#include "platform/UserError.h"
#include "platform/data/DataPacket.h"
#include "platform/data/DataSet.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace foundation {

namespace {

// Width the module's tables declare for every text column.
constexpr int kLarguraTexto = 256;

using Linhas = std::vector<std::pair<QString, QString>>;

// The court's dashes are kept as published: "\u2013" is an en dash, "-" a hyphen.
Linhas FontesRecurso()
{
    return {
        {QStringLiteral("00"), QStringLiteral("Recursos Ordinários")},
        {QStringLiteral("01"), QStringLiteral("Receita de Impostos e de Transferência de Impostos - Educação")},
        {QStringLiteral("02"), QStringLiteral("Receita de Impostos e de Transferência de Impostos - Saúde")},
        {QStringLiteral("03"), QStringLiteral("Contribuição para o RPPS (patronal, servidores e comp. financeira)")},
        {QStringLiteral("04"), QStringLiteral("Contribuição ao Programa Ensino Fundamental")},
        {QStringLiteral("12"), QStringLiteral("Serviços de Saúde")},
        {QStringLiteral("13"), QStringLiteral("Serviços Educacionais")},
        {QStringLiteral("14"), QStringLiteral("Transferência de Recursos do SUS")},
        {QStringLiteral("15"), QStringLiteral("Transferência de Recursos do FNDE")},
        {QStringLiteral("16"), QStringLiteral("Recursos da CIDE")},
        {QStringLiteral("17"), QStringLiteral("Contribuição para o custeio dos serviços de iluminação pública - COSIP")},
        {QStringLiteral("18"), QStringLiteral("Transferência do FUNDEB (magistério)")},
        {QStringLiteral("19"), QStringLiteral("Transferência do FUNDEB (outras)")},
        {QStringLiteral("29"), QStringLiteral("Transferência de Recursos do FNAS")},
        {QStringLiteral("41"), QStringLiteral("Serviços Hospitalares")},
        {QStringLiteral("50"), QStringLiteral("Transferência de Convênios \u2013 Educação \u2013 Federal")},
        {QStringLiteral("51"), QStringLiteral("Transferência de Convênios \u2013 Saúde \u2013 Federal")},
        {QStringLiteral("52"), QStringLiteral("Transferência de Convênios \u2013 Outros \u2013 Federal")},
        {QStringLiteral("53"), QStringLiteral("Transferência de Convênios \u2013 Educação \u2013 Estadual/Municipal/Outros")},
        {QStringLiteral("54"), QStringLiteral("Transferência de Convênios \u2013 Saúde \u2013 Estadual/Municipal/Outros")},
        {QStringLiteral("55"), QStringLiteral("Transferência de Convênios \u2013 Outros - Estadual/Municipal/Outros")},
        {QStringLiteral("60"), QStringLiteral("Royalties Educação")},
        {QStringLiteral("61"), QStringLiteral("Royalties Saúde")},
        {QStringLiteral("62"), QStringLiteral("FE \u2013 Petrobras")},
        {QStringLiteral("90"), QStringLiteral("Operações de Crédito Interna")},
        {QStringLiteral("91"), QStringLiteral("Operações de Crédito Externa")},
        {QStringLiteral("92"), QStringLiteral("Alienação de Bens")},
        {QStringLiteral("93"), QStringLiteral("Outras Receitas não-primárias")},
        {QStringLiteral("94"), QStringLiteral("Remuneração de depósitos bancários")},
    };
}

Linhas ReceitasExtra()
{
    return {
        {QStringLiteral("10000014"), QStringLiteral("Consignações")},
        {QStringLiteral("10000015"), QStringLiteral("Débitos de Tesouraria")},
        {QStringLiteral("10000016"), QStringLiteral("Depósitos")},
        {QStringLiteral("10000017"), QStringLiteral("Outras Operações")},
    };
}

Linhas DespesasExtra()
{
    return {
        {QStringLiteral("20000010"), QStringLiteral("Restos a Pagar")},
        {QStringLiteral("20000011"), QStringLiteral("Serviços da Dívida")},
        {QStringLiteral("20000012"), QStringLiteral("Débitos de Tesouraria")},
        {QStringLiteral("20000017"), QStringLiteral("Consignações")},
        {QStringLiteral("20000018"), QStringLiteral("Depósitos")},
        {QStringLiteral("20000019"), QStringLiteral("Outras Operações")},
    };
}

// Codes are single digits held as text, "1" to "9".
Linhas ObjetivosMilenio()
{
    return {
        {QStringLiteral("1"), QStringLiteral("Acabar com a Fome e a Miséria")},
        {QStringLiteral("2"), QStringLiteral("Educação Básica de Qualidade para todos")},
        {QStringLiteral("3"), QStringLiteral("Igualdade entre Sexos e Valorização da Mulher")},
        {QStringLiteral("4"), QStringLiteral("Reduzir a Mortalidade Infantil")},
        {QStringLiteral("5"), QStringLiteral("Melhorar a Saúde das Gestantes")},
        {QStringLiteral("6"), QStringLiteral("Combater a Aids, a Malária e outras doenças")},
        {QStringLiteral("7"), QStringLiteral("Qualidade de Vida e Respeito ao Meio Ambiente")},
        {QStringLiteral("8"), QStringLiteral("Todo Mundo trabalhando pelo Desenvolvimento")},
        {QStringLiteral("9"), QStringLiteral("Outros Objetivos")},
    };
}

// Entries must stay in the enum's order, because Definicao indexes this vector by the enum's
// numeric value; reordering would hand out another table's definition. The last three have no mode
// and no built-in rows, so TabelaDoModo never returns them and AbreTabela never builds them.
std::vector<DefinicaoTabela> MontaDefinicoes()
{
    // The shared column list of the four general tables, the same two columns
    // ConstroiTabelaEmbutida defines.
    const QStringList codigoDescricao{QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO")};
    const QString codigo = QStringLiteral("CODIGO");
    return {
        {TabelaTce::FonteRecurso, QStringLiteral("RURAD_FONTE_RECURSO_2014.XML"), codigoDescricao, codigo, QStringLiteral("01"),
         FontesRecurso()},
        {TabelaTce::ReceitaExtra, QStringLiteral("RURAD_RECEITAEXT_2014.XML"), codigoDescricao, codigo, QStringLiteral("09"),
         ReceitasExtra()},
        {TabelaTce::DespesaExtra, QStringLiteral("RURAD_DESPESAEXT_2014.XML"), codigoDescricao, codigo, QStringLiteral("10"),
         DespesasExtra()},
        {TabelaTce::ObjetivoMilenio, QStringLiteral("RURAD_OBJMILENIO_2014.XML"), codigoDescricao, codigo, QStringLiteral("37"),
         ObjetivosMilenio()},
        {TabelaTce::ReceitaOrcamentaria, QStringLiteral("RURAD_RECEITAORC_2014.XML"),
         {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("SUPERIOR"), QStringLiteral("ESCRITURADA")}, codigo, {}, {}},
        {TabelaTce::SubElementoDespesa, QStringLiteral("RURAD_SUBELEMDESP_2013.XML"),
         {QStringLiteral("ELEMENTO"), QStringLiteral("SUB"), QStringLiteral("DESCRICAO")}, QStringLiteral("ELEMENTO;SUB"), {}, {}},
        {TabelaTce::ElementoDespesa, QStringLiteral("RURAD_ELEMDESP_2013.XML"), {QStringLiteral("ELEMENTO"), QStringLiteral("DESCRICAO")},
         QStringLiteral("ELEMENTO"), {}, {}},
    };
}

const std::vector<DefinicaoTabela> &Definicoes()
{
    static const std::vector<DefinicaoTabela> definicoes = MontaDefinicoes();
    return definicoes;
}

QString MensagemDe(const std::exception &e)
{
    // A UserError keeps its own text; any other exception's what() is read as UTF-8.
    if (const auto *erro = dynamic_cast<const platform::UserError *>(&e))
        return erro->text();
    return QString::fromUtf8(e.what());
}

} // namespace

const DefinicaoTabela &Definicao(TabelaTce tabela)
{
    // at() throws std::out_of_range for a value outside the seven entries.
    return Definicoes().at(std::size_t(tabela));
}

std::optional<TabelaTce> TabelaDoModo(const QString &modo)
{
    // The empty-mode check keeps an empty argument from matching the tables without a mode. For
    // example, "09" gives ReceitaExtra and "02" gives nullopt.
    for (const DefinicaoTabela &d : Definicoes())
        if (!d.modo.isEmpty() && d.modo == modo)
            return d.tabela;
    return std::nullopt;
}

QString PastaTabelas()
{
    // Can throw UserError; AbreTabela catches it in both of its try blocks.
    return RetornaCaminho(QStringLiteral("TD"));
}

QString LocalizaTabela(TabelaTce tabela)
{
    const QString &nome = Definicao(tabela).arquivo;
    const QDir pasta(PastaTabelas());
    // An exact spelling wins even when differently cased copies exist.
    if (QFileInfo(pasta.filePath(nome)).isFile())
        return pasta.filePath(nome);
    // Hidden files are included and the list is sorted by name, so among several case variants the
    // first in name order is used. A missing or empty folder gives an empty list and so an empty
    // result.
    const QStringList arquivos = pasta.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &arquivo : arquivos)
        if (arquivo.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(arquivo);
    return QString();
}

void PreparaTabelaVazia(TabelaTce tabela, data::DataSet &dados)
{
    std::vector<data::FieldDef> campos;
    // Each column becomes text of width 256, whatever width the file declares.
    for (const QString &coluna : Definicao(tabela).colunas)
        campos.push_back(data::FieldDef::text(coluna, kLarguraTexto));
    dados.setFieldDefs(std::move(campos));
    // Leaves an open data set with no rows, which callers can still bind to.
    dados.createDataSet();
}

void CarregaTabela(TabelaTce tabela, data::DataSet &dados, const QString &caminho)
{
    try {
        // Only data::Error is caught here; any other exception leaves without this reset, although
        // AbreTabela resets on any exception.
        data::loadPacket(dados, caminho);
    } catch (const data::Error &) {
        PreparaTabelaVazia(tabela, dados);
        throw;
    }
    for (const QString &coluna : Definicao(tabela).colunas) {
        // Columns the file has beyond the table's are accepted. The first required column that is
        // missing is the one named, and the path is shown with native separators.
        if (dados.fieldIndex(coluna) < 0) {
            PreparaTabelaVazia(tabela, dados);
            throw data::PacketError(QStringLiteral("O arquivo \"%1\" não traz a coluna %2, que a tabela do TCE exige.")
                                        .arg(QDir::toNativeSeparators(caminho), coluna));
        }
    }
}

void ConstroiTabelaEmbutida(TabelaTce tabela, data::DataSet &dados)
{
    // Fixed-width text, unlike the plain text of PreparaTabelaVazia. A table without built-in rows
    // would get these two columns and no rows.
    dados.setFieldDefs({data::FieldDef::fixedText(QStringLiteral("CODIGO"), kLarguraTexto),
                        data::FieldDef::fixedText(QStringLiteral("DESCRICAO"), kLarguraTexto)});
    std::vector<fb::Row> linhas;
    for (const auto &[codigo, descricao] : Definicao(tabela).linhasEmbutidas)
        linhas.push_back({fb::Value(codigo), fb::Value(descricao)});
    dados.loadRows(std::move(linhas));
}

void GravaTabelaNova(TabelaTce tabela, data::DataSet &dados)
{
    const QString pasta = PastaTabelas();
    // The file name is appended directly, relying on PastaTabelas ending with "/". The file is
    // written under the definition's spelling.
    GaranteDiretorio(pasta);
    data::savePacket(dados, pasta + Definicao(tabela).arquivo);
}

CargaTabela AbreTabela(TabelaTce tabela, data::DataSet &dados, bool constroiAusente)
{
    QString caminho;
    // One try covers both locating, where the folder lookup may throw, and loading.
    try {
        caminho = LocalizaTabela(tabela);
        // An empty path means no file exists, and control falls through to the build step.
        if (!caminho.isEmpty()) {
            CarregaTabela(tabela, dados, caminho);
            return {CargaTabela::Carregada, {}};
        }
    } catch (const std::exception &e) {
        // Resets regardless of which exception arrived, so a failed read never leaves partial rows
        // behind.
        PreparaTabelaVazia(tabela, dados);
        return {CargaTabela::Falhou, MensagemDe(e)};
    }
    // Ausente when building was not asked for, or when the table has no built-in rows. For
    // example, ElementoDespesa with constroiAusente true is still Ausente.
    if (!constroiAusente || Definicao(tabela).linhasEmbutidas.empty()) {
        PreparaTabelaVazia(tabela, dados);
        return {CargaTabela::Ausente, {}};
    }
    ConstroiTabelaEmbutida(tabela, dados);
    try {
        // A failed save returns Falhou but keeps the built rows for this session. The file is
        // still missing, so the next call builds it again.
        GravaTabelaNova(tabela, dados);
    } catch (const std::exception &e) {
        return {CargaTabela::Falhou, MensagemDe(e)};
    }
    return {CargaTabela::Construida, {}};
}

} // namespace foundation
