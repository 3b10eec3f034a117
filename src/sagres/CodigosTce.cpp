#include "sagres/CodigosTce.h"

#include "sagres/ErroSagres.h"

#include "platform/data/DataSet.h"
#include "platform/data/Field.h"

#include <vector>

namespace sagres {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr QChar kSeparador = QChar(0x1f);

} // namespace

CodigosTce::CodigosTce(TabelaTce tabela, const QStringList &colunas)
{
    const QStringList chave = colunas.isEmpty() ? Definicao(tabela).chave.split(u';') : colunas;
    try {
        const QString caminho = LocalizaTabela(tabela);
        if (caminho.isEmpty())
            return;
        data::DataSet dados;
        CarregaTabela(tabela, dados, caminho);
        std::vector<int> posicoes;
        for (const QString &coluna : chave)
            posicoes.push_back(dados.fieldByName(coluna).index());
        for (const fb::Row &linha : dados.rows()) {
            QStringList valores;
            for (int p : posicoes)
                valores << linha[std::size_t(p)].toString();
            m_chaves.insert(valores.join(kSeparador));
        }
        m_existe = true;
    } catch (const data::Error &e) {
        throw ErroSagres(e.text() + u"\rInstale de novo os Arquivos Auxiliares (KELMOR)."_s);
    }
}

bool CodigosTce::contem(const QStringList &chave) const
{
    return m_chaves.contains(chave.join(kSeparador));
}

} // namespace sagres
