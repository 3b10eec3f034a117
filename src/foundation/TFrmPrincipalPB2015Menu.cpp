/*
 * Keeps two registries that map a window's class name to the function that makes it: one for modal
 * windows, one for the side bar's working windows. It also builds the main menu table once, on
 * first request. Registering stores or replaces the function under its class, and an empty
 * function removes it. A lookup returns a pointer to the stored function, or null when the class
 * is not registered. The table is assembled by small helpers that fill in each entry's kind,
 * caption, action and window request.
 */
#include "foundation/TFrmPrincipalPB2015Menu.h"

#include <QDialog>

#include <map>

namespace foundation {

namespace {

std::map<QString, CriaJanela> &Janelas()
{
    // Constructed on the first call, so a registration made while another file's statics are being
    // initialised still finds the map.
    static std::map<QString, CriaJanela> janelas;
    return janelas;
}

std::map<QString, CriaJanelaTrabalho> &JanelasTrabalho()
{
    static std::map<QString, CriaJanelaTrabalho> janelas;
    return janelas;
}

template<class Mapa, class Funcao>
void Registra(Mapa &mapa, const QString &classe, Funcao cria)
{
    // An empty std::function tests false; erasing a class that was never registered does nothing.
    if (cria)
        mapa[classe] = std::move(cria);
    else
        mapa.erase(classe);
}

template<class Mapa>
const typename Mapa::mapped_type *Procura(const Mapa &mapa, const QString &classe)
{
    const auto i = mapa.find(classe);
    // The pointer refers to the map's own element, so removing that class later leaves a caller's
    // pointer dangling.
    return i == mapa.end() ? nullptr : &i->second;
}

using T = ItemMenu::Tipo;
using A = ItemMenu::Acao;

ItemMenu Menu(const char *caption)
{
    return {T::Menu, QString::fromUtf8(caption), A::Nenhuma, {}};
}

ItemMenu Separador()
{
    return {T::Separador, QString(), A::Nenhuma, {}};
}

// Defaults give a window over a backdrop with no title and no page. Class and page go through
// QLatin1String and must stay plain ASCII; captions and titles are UTF-8 for their accents.
ItemMenu Janela(const char *caption, const char *classe, A acao = A::JanelaComFundo, const char *titulo = "",
                const char *pagina = "")
{
    return {T::Item, QString::fromUtf8(caption), acao,
            PedidoJanela{QLatin1String(classe), QString::fromUtf8(titulo), QLatin1String(pagina)}};
}

std::vector<ItemMenu> MontaTabela()
{
    // Vector order is menu order, and each Menu entry starts a new top-level menu. "TFM9" is
    // listed four times, told apart by title and page, and only the deductions entry opens without
    // a backdrop. The duplicates entry has no class, so no registration affects it.
    return {
        Menu("   Relacionamento das Tabelas"),
        Janela("Relacionamento das Entidades Contábeis (VRAX - SAGRES)", "TFSagreEntidade"),
        Separador(),
        Janela("Relacionamento das Unidades Orçamentárias (VRAX - SAGRES)", "TFSagresUnidade"),
        Separador(),
        Janela("Relacionamento dos Vinculos de Aplicação", "TFrmRelacionarFonte"),
        Janela("Relacionamento dos SubElementos de Despesa", "TFrmRelacionarCATEC"),
        Separador(),
        Janela("Relacionamento Receita Orçamentária", "TFM9", A::JanelaComFundo,
               "   Relacionamento da Receita Orçamentária", "tabOrcamentaria"),
        Janela("Relacionamento das Receitas de Dedução", "TFM9", A::JanelaSemFundo,
               "   Relacionamento das Receitas de Deduções", "tabDeducao"),
        Separador(),
        Janela("Relacionamento Receita Extra", "TFM9", A::JanelaComFundo, "   Relacionamento da Receita Extra",
               "tReceita"),
        Janela("Relacionamento Despesa Extra", "TFM9", A::JanelaComFundo, "   Relacionamento da Despesa Extra",
               "tDespesa"),
        Separador(),
        Janela("Relacionamento Obejetivo do Milênio / Programas do PPA", "TFrmRelacionarPrograma"),

        Menu("   Cadastros"),
        Janela("Cadastro de Ordenadores de Despesas (por Entidade)", "TFrmAgPoliticoOrdenador"),
        Separador(),
        Janela("Cadastro do Código do Agrupamento da Folha", "TFrmTipoFolha"),

        Menu("   Utilitários"),
        Janela("Acerta Informações Gerais para Importação", "TfrmAcerto"),
        Separador(),
        Janela("Configuração das Contas Correntes", "TfrmContaCorrentePI"),
        Separador(),
        {T::Item, QStringLiteral("Acerta Cadastros Duplicador  (Fornecedores)"), A::AcertaDuplicados, {}},
        Separador(),
        Janela("Caminho do Editor de Texto (Bloco de Notas)", "TfrmCaminhoNotas"),
    };
}

} // namespace

void RegistraJanela(const QString &classe, CriaJanela cria)
{
    Registra(Janelas(), classe, std::move(cria));
}

void RegistraJanelaTrabalho(const QString &classe, CriaJanelaTrabalho cria)
{
    Registra(JanelasTrabalho(), classe, std::move(cria));
}

const CriaJanela *JanelaRegistrada(const QString &classe)
{
    return Procura(Janelas(), classe);
}

const CriaJanelaTrabalho *JanelaTrabalhoRegistrada(const QString &classe)
{
    return Procura(JanelasTrabalho(), classe);
}

const std::vector<ItemMenu> &TabelaMenu()
{
    // Built once, with thread-safe static initialisation; the reference stays valid for the rest
    // of the program.
    static const std::vector<ItemMenu> tabela = MontaTabela();
    return tabela;
}

} // namespace foundation
