#include "ContextoTeste.h"

#include "sagres/RegistroSagres.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace sagres;
using namespace Qt::Literals::StringLiterals;

namespace {

// No two writers of a run write the same file, not even on a disk that
// ignores case, and the files go in the order the court numbers them.
TEST(RegistroSagres, CadaArquivoTemUmSoEscritorNaOrdemDaGeracao)
{
    const auto &registro = RegistroSagres();
    ASSERT_EQ(registro.size(), 37u);
    QSet<QString> escritores, arquivos;
    for (std::size_t i = 0; i < registro.size(); ++i) {
        EXPECT_EQ(registro[i].ordem, int(i + 1));
        EXPECT_TRUE(registro[i].arquivo.endsWith(u".txt"_s)) << registro[i].arquivo.toStdString();
        escritores.insert(registro[i].escritor);
        arquivos.insert(registro[i].arquivo.toUpper());
    }
    EXPECT_EQ(escritores.size(), 37);
    EXPECT_EQ(arquivos.size(), 37);   // distinct also where the disk ignores case
}

} // namespace
