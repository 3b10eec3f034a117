#include "CopiaTabelaTce.h"

CopiaTabelaTce::CopiaTabelaTce(TabelaTce tabela, QString indice)
    : m_tabela(tabela), m_indice(indice.isEmpty() ? Definicao(tabela).chave : std::move(indice))
{
    PreparaTabelaVazia(m_tabela, m_dados);
    m_dados.setIndexFieldNames(m_indice);
}

bool CopiaTabelaTce::Recarrega()
{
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
        PreparaTabelaVazia(m_tabela, m_dados);
        m_dados.setIndexFieldNames(m_indice);
        throw;
    }
    m_dados.setIndexFieldNames(m_indice);
    return m_existe;
}

bool CopiaTabelaTce::Localiza(const std::vector<QString> &chave)
{
    if (m_dados.isEmpty())
        return false;
    std::vector<fb::Value> valores(chave.begin(), chave.end());
    return m_dados.findKey(valores);
}

QString CopiaTabelaTce::Descricao(const std::vector<QString> &chave)
{
    return Localiza(chave) ? m_dados.fieldByName(QStringLiteral("DESCRICAO")).asString() : QString();
}
