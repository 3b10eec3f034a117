/*
 * Implements the court-table helper. The constructor writes the test installation's ini file and
 * creates the %T/VRAX_8/KELMOR/ folder. Grava writes a packet file there, with every column
 * declared as a text field of size 100 and each row in column order, and Remove deletes a table
 * from that folder.
 */
#include "TabelasTceTeste.h"

#include "../foundation/InstalacaoTeste.h"

#include "platform/data/DataPacket.h"

using namespace Qt::Literals::StringLiterals;

TabelasTceTeste::TabelasTceTeste() : m_instalacao(std::make_unique<InstalacaoTeste>())
{
    m_instalacao->EscreveIni();
    QDir().mkpath(Pasta());
}

TabelasTceTeste::~TabelasTceTeste() = default;

QString TabelasTceTeste::Pasta() const
{
    return m_instalacao->T(u"%T/VRAX_8/KELMOR/"_s);
}

void TabelasTceTeste::Grava(const QString &arquivo, const QStringList &colunas,
                            const std::vector<QStringList> &linhas) const
{
    data::Packet pacote;
    for (const QString &coluna : colunas)
        pacote.fields.push_back(data::PacketField{coluna, u"string"_s, QString(), 100, 0, false});
    for (const QStringList &linha : linhas)
        pacote.rows.emplace_back(linha.begin(), linha.end());
    // Pasta() ends in a slash, so the file name is appended directly.
    data::writePacketFile(pacote, Pasta() + arquivo);
}

void TabelasTceTeste::Remove(const QString &arquivo) const
{
    QFile::remove(Pasta() + arquivo);
}

