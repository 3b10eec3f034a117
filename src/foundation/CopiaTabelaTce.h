#pragma once

// A window's or a writer's own copy of a court table, for looking codes up:
// whether a code exists (court-code marking, the export's checks) and what it
// is called (the title label). The copy is indexed on the table's key, or on
// the fields the caller names ("CODIGO;ESCRITURADA" to look up analytic
// budget revenue accounts only). The one look-up of court codes: the relation
// windows and the writers both use it.

#include "TabelasTce.h"

#include "platform/data/DataSet.h"

#include <memory>
#include <vector>

namespace foundation {

class CopiaTabelaTce
{
public:
    explicit CopiaTabelaTce(TabelaTce tabela, QString indice = QString());
    ~CopiaTabelaTce();

    // Reads the table's file again (close, load, first row). Returns false,
    // leaving the copy empty, when there is no file. A file that cannot be
    // read throws data::PacketError and leaves the copy empty.
    bool Recarrega();
    // Whether the last Recarrega found the file.
    [[nodiscard]] bool Existe() const { return m_existe; }

    // Exact look-up of the leading fields of the index; moves to the row.
    [[nodiscard]] bool Localiza(const std::vector<QString> &chave);
    // Whether a code passes the table: it is there, or the table has no file
    // (a table that was not installed is not checked against).
    [[nodiscard]] bool Aceita(const std::vector<QString> &chave) { return !m_existe || Localiza(chave); }
    // The DESCRICAO of the row found; empty when the code is not in the table.
    QString Descricao(const std::vector<QString> &chave);

    // Whether some CODIGO begins with the prefix; with soEscrituradas, only
    // among the rows whose ESCRITURADA begins with "S" (analytic accounts).
    // Grids ask this for every cell they paint: the codes are kept sorted
    // apart from the data set, worked out again when its rows change.
    [[nodiscard]] bool ExistePrefixo(const QString &prefixo, bool soEscrituradas = false) const;
    // Whether a CODIGO equals the code (among analytic rows only when asked).
    [[nodiscard]] bool ExisteCodigo(const QString &codigo, bool soEscrituradas = false) const;
    // The first CODIGO, in the copy's index order, that begins with the
    // prefix (analytic rows only when asked); empty when there is none.
    QString PrimeiroComPrefixo(const QString &prefixo, bool soEscrituradas = false) const;

    data::DataSet &Dados() { return m_dados; }
    TabelaTce Tabela() const { return m_tabela; }

private:
    struct Codigos;
    const Codigos &Ordenados() const;

    TabelaTce m_tabela;
    QString m_indice;
    mutable std::unique_ptr<Codigos> m_codigos; // before the data set, whose signals clear it
    data::DataSet m_dados;
    bool m_existe = false;
};

} // namespace foundation
