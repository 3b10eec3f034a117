#include "RelacaoTeste.h"

#include "relations/ListaRelacao.h"

#include "foundation/PaletaGrade.h"
#include "foundation/SQLConnection.h"

namespace {

using relations::CelulaMarcada;
using relations::ConfigLista;
using relations::ListaRelacao;
using relations::RegraMarcacao;

// A list whose court-code cell is the grid's first column, whose codes count
// as known while the table file is missing, and whose title shows the
// description alone: the settings of the resource-source relation.
class ListaPrimeiraColuna : public TabelasTeste
{
protected:
    void SetUp() override
    {
        TabelasTeste::SetUp();
        EscreveArquivo(foundation::Definicao(foundation::TabelaTce::FonteRecurso).arquivo,
                       Utf8Declarado(foundation::Definicao(foundation::TabelaTce::FonteRecurso).colunas,
                                     {QStringLiteral("CODIGO=\"12\" DESCRICAO=\"Recursos Ordinários\""),
                                      QStringLiteral("CODIGO=\"3\" DESCRICAO=\"Saúde\"")}));
        ConfigLista c;
        c.nome = QStringLiteral("cdsFonte");
        c.campos = {data::FieldDef::text("VINGRUPO", 3).asKey(), data::FieldDef::text("VINCODIGO_TCE", 4)};
        c.colunas = {data::GridColumn(QStringLiteral("VINGRUPO")), data::GridColumn(QStringLiteral("VINCODIGO_TCE"))};
        c.tabela = foundation::TabelaTce::FonteRecurso;
        c.campoCodigo = QStringLiteral("VINCODIGO_TCE");
        c.regra = RegraMarcacao::Exata;
        c.celula = CelulaMarcada::PrimeiraColuna;
        c.ausenteMarca = false;
        c.titulo = &titulo;
        c.tituloComCodigo = false;
        lista = std::make_unique<ListaRelacao>(conexao, c, &grade);
        lista->dados().loadRows({{"001", "1.2"}, {"002", "99"}, {"003", fb::Value()}, {"004", "abc"}});
        lista->RecarregaTabela();
    }

    bool Marcada(int linha, int coluna, bool selecionada = false) const
    {
        const QColor esperada = selecionada ? foundation::CorDoNumero(255) : foundation::CorDoNumero(8421631);
        return lista->modelo().cellStyle(linha, coluna, selecionada).background.color() == esperada;
    }

    foundation::TSQLConnection conexao;
    QTableView grade;
    QLabel titulo{QString(17, u' ') + QStringLiteral("...")};
    std::unique_ptr<ListaRelacao> lista;
};

TEST_F(ListaPrimeiraColuna, MarksTheFirstColumnAndShowsTheDescriptionAlone)
{
    struct Caso { int linha; bool marcada; const char *titulo; };
    const Caso casos[] = {
        {0, false, "Recursos Ordinários"},   // "1.2" looked up as 12
        {1, true, ""},
        {2, true, ""},                       // no code
        {3, true, ""},                       // no digit
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.linha);
        lista->dados().setCurrentRow(c.linha);
        EXPECT_EQ(Marcada(c.linha, 0), c.marcada);
        EXPECT_FALSE(Marcada(c.linha, 1)) << "the code's own column is not the marked cell here";
        EXPECT_EQ(Marcada(c.linha, 1, true), c.marcada) << "a selected cell of a marked row is red";
        EXPECT_EQ(titulo.text(), *c.titulo ? QString(17, u' ') + QString::fromUtf8(c.titulo) : QString());
    }

    // The file gone, as seen when the table is read again (the disk is not
    // asked on every move): a code that is set is no longer marked, an empty
    // one still is, and the title keeps what it shows.
    lista->dados().setCurrentRow(0);
    QFile::remove(PastaTD() + foundation::Definicao(foundation::TabelaTce::FonteRecurso).arquivo);
    lista->RecarregaTabela();
    lista->dados().setCurrentRow(1);
    EXPECT_FALSE(Marcada(1, 0));
    EXPECT_TRUE(Marcada(2, 0));
    EXPECT_EQ(titulo.text(), QString(17, u' ') + QStringLiteral("Recursos Ordinários"));
}

// A configuration file that cannot be read keeps the table folder unknown:
// the user is told why once, and the list goes on as one without its table.
TEST_F(ListaPrimeiraColuna, AnUnreadableConfigurationIsToldAndTheListGoesOnWithoutItsTable)
{
    const QString ini = instalacao.T(QStringLiteral("%T/programa/VRAX.INI"));
    ASSERT_TRUE(QFile::remove(ini));
    ASSERT_TRUE(QDir().mkpath(ini));   // a folder where the file should be
    seams.messages.clear();
    lista->RecarregaTabela();
    ASSERT_EQ(seams.messages.size(), 1u);
    EXPECT_EQ(seams.messages[0].caption, QStringLiteral("Atenção"));
    EXPECT_EQ(seams.messages[0].icon, ui::Icon::Warning);
    const QString &texto = seams.messages[0].text;
    const QString arquivo = foundation::Definicao(foundation::TabelaTce::FonteRecurso).arquivo;
    EXPECT_TRUE(texto.startsWith(QStringLiteral("Não foi possível procurar o arquivo da tabela do TCE \"") + arquivo
                                 + QStringLiteral("\":\rNão foi possível ler o arquivo \"")))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("VRAX.INI"))) << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(QStringLiteral("\r\rOs códigos desta lista não serão conferidos com a tabela.")))
        << texto.toStdString();
    // As without the file: a code that is set is no longer marked.
    EXPECT_FALSE(Marcada(1, 0));
    EXPECT_TRUE(Marcada(2, 0));
}

TEST_F(ListaPrimeiraColuna, RefusesNewRowsAndSetsEveryRowUntilOneCannotBePosted)
{
    EXPECT_FALSE(lista->dados().append());
    EXPECT_FALSE(lista->dados().insert());
    EXPECT_EQ(lista->dados().rowCount(), 4);

    // The third code is wider than the field: the loop stops there, the rows
    // before it keep their new value, the failure is shown once.
    struct Caso { const char *valor; bool completo; int pendentes; int mensagens; };
    const Caso casos[] = {{"7", true, 4, 0}, {"12345", false, 4, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.valor);
        seams.messages.clear();
        EXPECT_EQ(lista->DefineEmTodas(QStringLiteral("VINCODIGO_TCE"), QString::fromUtf8(c.valor)), c.completo);
        EXPECT_EQ(lista->dados().changeCount(), c.pendentes);
        EXPECT_EQ(int(seams.messages.size()), c.mensagens);
    }
    EXPECT_EQ(lista->dados().recNo(), 1) << "stopped at the first row";
    EXPECT_TRUE(lista->dados().isEditing());
}

} // namespace
