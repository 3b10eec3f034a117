#pragma once

// A host installation whose auxiliary-tables folder holds the court tables a
// test writes. Kept apart from the export's test helpers, whose text printer
// the installation's header defines as well.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class InstalacaoTeste;

class TabelasTceTeste
{
public:
    TabelasTceTeste();
    ~TabelasTceTeste();
    // Writes the table `arquivo` with text columns and its rows.
    void Grava(const QString &arquivo, const QStringList &colunas, const std::vector<QStringList> &linhas) const;
    void Remove(const QString &arquivo) const;

private:
    QString Pasta() const;
    std::unique_ptr<InstalacaoTeste> m_instalacao;
};

