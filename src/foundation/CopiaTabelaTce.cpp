/*
 * Keeps a court table in a data set indexed on its key or on the caller's fields and answers code
 * look-ups. Exact key look-ups use the data set's index; prefix and code questions use a sorted
 * cache of CODIGO that Ordenados builds on first use and that any reset, insertion, removal or
 * change of rows drops, so the next question builds it again. Recarrega reloads the file and
 * leaves the copy empty but indexed when there is no file or loading throws.
 */
#include "CopiaTabelaTce.h"

#include <algorithm>

namespace foundation {

// The codes of the copy sorted as plain text, each with its position in the
// copy's own order: the codes beginning with a prefix are then one run.
struct CopiaTabelaTce::Codigos
{
    // The text is the trimmed CODIGO and posicao its row in the data set's order; sorting compares
    // the text only.
    struct Codigo
    {
        QString texto;
        int posicao;
        bool operator<(const Codigo &outro) const { return texto < outro.texto; }
    };
    std::vector<Codigo> todos;
    std::vector<Codigo> escriturados;

    // Every code beginning with the prefix sorts in one run starting at lower_bound, so the loop
    // scans that run and keeps the lowest row: codes "12" at row 4 and "121" at row 2 give "121".
    static QString Primeiro(const std::vector<Codigo> &lista, const QString &prefixo)
    {
        auto i = std::lower_bound(lista.begin(), lista.end(), Codigo{prefixo, 0});
        const Codigo *melhor = nullptr;
        for (; i != lista.end() && i->texto.startsWith(prefixo); ++i)
            if (!melhor || i->posicao < melhor->posicao)
                melhor = &*i;
        return melhor ? melhor->texto : QString();
    }
    // Checking the first code not below the prefix is enough: if any code begins with the prefix,
    // the smallest such one is that first code, and an exact match would be it too.
    static bool Existe(const std::vector<Codigo> &lista, const QString &prefixo, bool inteiro)
    {
        const auto i = std::lower_bound(lista.begin(), lista.end(), Codigo{prefixo, 0});
        return i != lista.end() && (inteiro ? i->texto == prefixo : i->texto.startsWith(prefixo));
    }
};

CopiaTabelaTce::CopiaTabelaTce(TabelaTce tabela, QString indice)
    : m_tabela(tabela), m_indice(indice.isEmpty() ? Definicao(tabela).chave : std::move(indice))
{
    // An empty table with the fields lets the index be set before any file is read.
    PreparaTabelaVazia(m_tabela, m_dados);
    m_dados.setIndexFieldNames(m_indice);
    const auto esquece = [this] { m_codigos.reset(); };
    QObject::connect(&m_dados, &data::DataSet::resetDone, &m_dados, esquece);
    QObject::connect(&m_dados, &data::DataSet::rowInserted, &m_dados, esquece);
    QObject::connect(&m_dados, &data::DataSet::rowRemoved, &m_dados, esquece);
    QObject::connect(&m_dados, &data::DataSet::rowChanged, &m_dados, esquece);
}

CopiaTabelaTce::~CopiaTabelaTce() = default;

const CopiaTabelaTce::Codigos &CopiaTabelaTce::Ordenados() const
{
    if (m_codigos)
        return *m_codigos;
    auto codigos = std::make_unique<Codigos>();
    const int codigo = m_dados.fieldIndex(QStringLiteral("CODIGO"));
    const int escriturada = m_dados.fieldIndex(QStringLiteral("ESCRITURADA"));
    // A closed data set or one without CODIGO gives empty lists, so every question answers false
    // or empty.
    const int linhas = m_dados.active() ? m_dados.rowCount() : 0;
    for (int linha = 0; codigo >= 0 && linha < linhas; ++linha) {
        Codigos::Codigo c{m_dados.value(linha, codigo).toString().trimmed(), linha};
        if (escriturada >= 0 && m_dados.value(linha, escriturada).toString().startsWith(u'S'))
            codigos->escriturados.push_back(c);
        codigos->todos.push_back(std::move(c));
    }
    std::stable_sort(codigos->todos.begin(), codigos->todos.end());
    std::stable_sort(codigos->escriturados.begin(), codigos->escriturados.end());
    m_codigos = std::move(codigos);
    return *m_codigos;
}

bool CopiaTabelaTce::ExistePrefixo(const QString &prefixo, bool soEscrituradas) const
{
    const Codigos &c = Ordenados();
    return Codigos::Existe(soEscrituradas ? c.escriturados : c.todos, prefixo, false);
}

bool CopiaTabelaTce::ExisteCodigo(const QString &codigo, bool soEscrituradas) const
{
    const Codigos &c = Ordenados();
    return Codigos::Existe(soEscrituradas ? c.escriturados : c.todos, codigo, true);
}

QString CopiaTabelaTce::PrimeiroComPrefixo(const QString &prefixo, bool soEscrituradas) const
{
    const Codigos &c = Ordenados();
    return Codigos::Primeiro(soEscrituradas ? c.escriturados : c.todos, prefixo);
}

bool CopiaTabelaTce::Recarrega()
{
    // Cleared first so that a throw leaves Existe false.
    m_existe = false;
    // The index goes back once the file is known to hold its fields, so a
    // file without them is reported as such rather than as a bad index.
    m_dados.setIndexFieldNames(QString());
    try {
        const QString caminho = LocalizaTabela(m_tabela);
        if (caminho.isEmpty())
            PreparaTabelaVazia(m_tabela, m_dados);
        else
            CarregaTabela(m_tabela, m_dados, caminho);
        m_existe = !caminho.isEmpty();
    } catch (...) {
        // A failed load leaves an empty, indexed copy and passes the exception on to the caller.
        PreparaTabelaVazia(m_tabela, m_dados);
        m_dados.setIndexFieldNames(m_indice);
        throw;
    }
    m_dados.setIndexFieldNames(m_indice);
    return m_existe;
}

bool CopiaTabelaTce::Localiza(const std::vector<QString> &chave)
{
    // An empty copy answers false without asking the index.
    if (m_dados.isEmpty())
        return false;
    // Each key part becomes one fb::Value, matched against the leading index fields in order.
    std::vector<fb::Value> valores(chave.begin(), chave.end());
    return m_dados.findKey(valores);
}

QString CopiaTabelaTce::Descricao(const std::vector<QString> &chave)
{
    return Localiza(chave) ? m_dados.fieldByName(QStringLiteral("DESCRICAO")).asString() : QString();
}

} // namespace foundation
