#pragma once

// The expenditure scenario of cenario_despesa.sql in a test database, and a
// built report read back as lines of text, the way a reader sees the page.

#include "../foundation/InstalacaoTeste.h"

#include "annexes/EscolhaAnexo.h"
#include "foundation/ComboEntidade.h"
#include "annexes/RelatorioAnexo.h"
#include "platform/fb/Script.h"
#include "platform/report/Document.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Readable failure messages for lines of text (found by argument-dependent lookup).
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(" | ")).toStdString() << ']';
}

// A line of texts written as UTF-8 literals.
inline QStringList L(std::initializer_list<const char *> textos)
{
    QStringList l;
    for (const char *t : textos)
        l << QString::fromUtf8(t);
    return l;
}

// Runs a scenario of this folder on an attachment of the database.
inline void CarregaCenario(fb::Attachment &banco, const QString &cenario = QStringLiteral("cenario_despesa.sql"))
{
    QFile arquivo(QStringLiteral(ANEXOS_TESTE_DIR "/") + cenario);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    fb::runScript(banco, QString::fromUtf8(arquivo.readAll()), cenario);
}

class BancoAnexos
{
public:
    explicit BancoAnexos(const QString &cenario = QStringLiteral("cenario_despesa.sql")) : banco(db.attach())
    {
        CarregaCenario(*banco, cenario);
    }

    TestDatabase db;
    std::unique_ptr<fb::Attachment> banco;
};

// March 2016, consolidated or one entity.
inline annexes::EscolhaAnexo Marco(qint64 codEmp = 0, const QString &entidade = foundation::kItemConsolidado)
{
    annexes::EscolhaAnexo e;
    e.mes = 3;
    e.textoMes = QStringLiteral("03 - Março");
    e.textoEntidade = entidade;
    e.CodEmp = codEmp;
    e.DtIni = QDate(2016, 3, 1);
    e.DtFim = QDate(2016, 3, 31);
    e.ano = 2016;
    return e;
}

// The texts of a page that share a top edge, left to right; blank cells
// (amounts left out when zero) are kept as empty texts.
struct PaginaLida
{
    std::vector<QStringList> cabecalho;   // the page header's lines, captions included
    std::vector<QStringList> corpo;       // the lines below it
};

inline std::vector<PaginaLida> Le(const report::Document &doc,
                                  double alturaCabecalho = annexes::kAlturaCabecalho)
{
    const double fimCabecalho = doc.setup.margins.top() + alturaCabecalho;
    std::vector<PaginaLida> paginas;
    for (const report::Page &page : doc.pages) {
        std::map<long, std::vector<const report::TextItem *>> linhas;   // by top, in 1/100 mm
        for (const report::Item &item : page.items)
            if (const auto *t = std::get_if<report::TextItem>(&item))
                linhas[std::lround(t->rect.top() * 100)].push_back(t);
        PaginaLida lida;
        for (auto &[topo, textos] : linhas) {
            std::sort(textos.begin(), textos.end(),
                      [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
            QStringList linha;
            for (const report::TextItem *t : textos)
                linha << t->text;
            (topo < fimCabecalho * 100 ? lida.cabecalho : lida.corpo).push_back(linha);
        }
        paginas.push_back(lida);
    }
    return paginas;
}

// Every body line of every page, in print order.
inline std::vector<QStringList> Corpo(const report::Document &doc,
                                      double alturaCabecalho = annexes::kAlturaCabecalho)
{
    std::vector<QStringList> todas;
    for (const PaginaLida &p : Le(doc, alturaCabecalho))
        todas.insert(todas.end(), p.corpo.begin(), p.corpo.end());
    return todas;
}

// The body lines that start with the text.
inline std::vector<QStringList> ComecamPor(const report::Document &doc, const QString &inicio)
{
    std::vector<QStringList> achadas;
    for (const QStringList &l : Corpo(doc))
        if (!l.isEmpty() && l.first() == inicio)
            achadas.push_back(l);
    return achadas;
}
