#pragma once

// A host installation whose auxiliary-tables folder holds the court tables a
// test writes.

#include "../foundation/InstalacaoTeste.h"

#include "platform/data/DataPacket.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TabelasTceTeste
{
public:
    TabelasTceTeste() : m_instalacao(std::make_unique<InstalacaoTeste>())
    {
        m_instalacao->EscreveIni();
        QDir().mkpath(Pasta());
    }

    // Writes the table `arquivo` with text columns and its rows.
    void Grava(const QString &arquivo, const QStringList &colunas, const std::vector<QStringList> &linhas) const
    {
        data::Packet pacote;
        for (const QString &coluna : colunas)
            pacote.fields.push_back(data::PacketField{coluna, QStringLiteral("string"), QString(), 100, 0, false});
        for (const QStringList &linha : linhas)
            pacote.rows.emplace_back(linha.begin(), linha.end());
        data::writePacketFile(pacote, Pasta() + arquivo);
    }

    void Remove(const QString &arquivo) const { QFile::remove(Pasta() + arquivo); }

private:
    QString Pasta() const { return m_instalacao->T(QStringLiteral("%T/VRAX_8/KELMOR/")); }

    std::unique_ptr<InstalacaoTeste> m_instalacao;
};
