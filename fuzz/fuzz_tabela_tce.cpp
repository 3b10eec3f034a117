// The court's code tables: whatever a table file holds, loading it for each
// table either gives its rows or a message, and the look-ups that the relation
// windows and the export make on it never read past a row.

#include "FuzzCheck.h"

#include "foundation/Configuracao.h"
#include "foundation/CopiaTabelaTce.h"
#include "foundation/TabelasTce.h"
#include "platform/data/DataPacket.h"
#include "platform/data/DataSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using foundation::Definicao;
using foundation::TabelaTce;

namespace {

constexpr TabelaTce kTabelas[] = {
    TabelaTce::FonteRecurso,        TabelaTce::ReceitaExtra,       TabelaTce::DespesaExtra,
    TabelaTce::ObjetivoMilenio,     TabelaTce::ReceitaOrcamentaria, TabelaTce::SubElementoDespesa,
    TabelaTce::ElementoDespesa,
};

QTemporaryDir *instalacao()
{
    static auto *dir = new QTemporaryDir;
    return dir;
}

QString PastaTD() { return instalacao()->filePath(QStringLiteral("VRAX_8/KELMOR/")); }

void Prepara()
{
    const QString programa = instalacao()->filePath(QStringLiteral("programa/"));
    QDir().mkpath(programa);
    QDir().mkpath(PastaTD());
    QFile ini(programa + QStringLiteral("VRAX.INI"));
    ini.open(QIODevice::WriteOnly | QIODevice::Truncate);
    ini.write(QStringLiteral("[VRAX]\r\nCaminho_Base_Dados=%1/VRAX_8/CIDADE/\r\nAno=2016\r\n")
                  .arg(instalacao()->path()).toLocal8Bit());
    foundation::DefinePastaPrograma(programa);
}

// The export's way: the packet's rows, each column found by name.
void ChavesComoAExportacao(TabelaTce tabela, const QString &caminho)
{
    data::Packet pacote;
    try {
        pacote = data::readPacketFile(caminho);
    } catch (const data::PacketError &) {
        return;
    }
    std::vector<std::size_t> posicoes;
    for (const QString &coluna : Definicao(tabela).colunas) {
        for (std::size_t i = 0; i < pacote.fields.size(); ++i)
            if (pacote.fields[i].name.compare(coluna, Qt::CaseInsensitive) == 0)
                posicoes.push_back(i);
    }
    QStringList chaves;
    for (const auto &linha : pacote.rows)
        for (std::size_t p : posicoes)
            chaves << linha.at(p).toString();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    new QCoreApplication(*argc, *argv);
    Prepara();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    const QByteArray conteudo(reinterpret_cast<const char *>(bytes), qsizetype(size));
    for (TabelaTce tabela : kTabelas) {
        const QString caminho = PastaTD() + Definicao(tabela).arquivo;
        {
            QFile f(caminho);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(conteudo);
        }
        // The pick lists' way.
        data::DataSet dados;
        const foundation::CargaTabela carga = foundation::AbreTabela(tabela, dados, true);
        FUZZ_CHECK(carga.situacao == foundation::CargaTabela::Carregada || carga.situacao == foundation::CargaTabela::Falhou,
                   QStringLiteral("an existing file was neither read nor refused"));
        FUZZ_CHECK(carga.situacao != foundation::CargaTabela::Falhou || !carga.erro.isEmpty(),
                   QStringLiteral("a refused file gave no message"));
        for (dados.first(); !dados.eof(); dados.next())
            for (const QString &coluna : Definicao(tabela).colunas)
                dados.fieldByName(coluna).asString();

        // The relation windows' way: look codes up by the table's key.
        foundation::CopiaTabelaTce copia(tabela);
        try {
            copia.Recarrega();
        } catch (const data::Error &) {
            FUZZ_CHECK(copia.Dados().isEmpty(), QStringLiteral("a copy of a bad file kept rows"));
        }
        const std::size_t chaves = std::size_t(data::splitFieldNames(Definicao(tabela).chave).size());
        std::vector<QString> chave(chaves, QStringLiteral("1"));
        copia.Descricao(chave);
        if (!copia.Dados().isEmpty()) {
            // A row with a code is found by it (a missing code is no text to look up).
            copia.Dados().last();
            std::vector<QString> ultima;
            bool nula = false;
            for (const QString &campo : data::splitFieldNames(Definicao(tabela).chave)) {
                nula = nula || copia.Dados().fieldByName(campo).isNull();
                ultima.push_back(copia.Dados().fieldByName(campo).asString());
            }
            FUZZ_CHECK(nula || copia.Localiza(ultima), QStringLiteral("a row's own key is not found"));
        }
        ChavesComoAExportacao(tabela, caminho);
        QFile::remove(caminho);
    }
    return 0;
}
