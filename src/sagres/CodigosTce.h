#pragma once

// A court code table as the set of its keys, for a writer's checks. The table
// is read through the court tables' loader; a table whose file is missing is
// simply not checked against (existe() is false and every code passes).

#include "foundation/TabelasTce.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace sagres {

class CodigosTce
{
public:
    // Reads the table now. Throws ErroSagres when its file cannot be read or
    // lacks one of the key columns (by default the table's own key).
    explicit CodigosTce(TabelaTce tabela, const QStringList &colunas = {});

    bool existe() const { return m_existe; }
    // Whether the key (one value per column, as stored in the table) is there.
    bool contem(const QStringList &chave) const;
    // A missing table passes every code.
    bool aceita(const QStringList &chave) const { return !m_existe || contem(chave); }

private:
    bool m_existe = false;
    QSet<QString> m_chaves;
};

} // namespace sagres
