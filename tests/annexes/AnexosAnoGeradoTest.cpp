// Every annex of a generated year, written to PDF: the text of each page must
// stay what the report engine gave when it still laid out every page of a
// report before showing the first one. The reference file holds, for each
// annex and month, the page count and a SHA-1 of each page's text; it was
// taken from that engine's PDF on this same year, and a change in what a
// page says is a change in the report, not in how it is built.
#include "AnexosTeste.h"

#include "PdfReader.h"
#include "gerador_municipio.h"

#include "annexes/PeriodoAnexo.h"
#include "annexes/TFAnexoBens.h"
#include "annexes/TFAnexoDecretos.h"
#include "annexes/TFAnexoEmpenhos.h"
#include "annexes/TFAnexoExtra.h"
#include "annexes/TFAnexoExtraDetalhes.h"
#include "annexes/TFAnexoQDD.h"
#include "annexes/TFAnexoRestos.h"
#include "annexes/TFAnexoRestosFornecedor.h"
#include "platform/report/Export.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>

namespace {

using annexes::EscolhaAnexo;

EscolhaAnexo Mes(int mes, int ano)
{
    EscolhaAnexo e = Marco();
    e.mes = mes;
    e.textoMes = mes == 3 ? QStringLiteral("03 - Março") : QStringLiteral("12 - Dezembro");
    e.ano = ano;
    const annexes::Periodo periodo = annexes::PeriodoDoMes(mes, ano);
    e.DtIni = periodo.inicio;
    e.DtFim = periodo.fim;
    return e;
}

using Constroi = std::function<std::optional<report::Document>(const EscolhaAnexo &, fb::Attachment &)>;

template<class A>
Constroi Listagem()
{
    return [](const EscolhaAnexo &e, fb::Attachment &banco) { return std::optional(A(e).Relatorio(banco)); };
}

const std::pair<const char *, Constroi> kAnexos[] = {
    {"I", Listagem<annexes::TFAnexoEmpenhos>()},
    {"II", Listagem<annexes::TFAnexoRestos>()},
    {"III", Listagem<annexes::TFAnexoRestosFornecedor>()},
    {"IV", Listagem<annexes::TFAnexoBens>()},
    {"V", Listagem<annexes::TFAnexoQDD>()},
    {"VI", Listagem<annexes::TFAnexoExtra>()},
    {"VII", Listagem<annexes::TFAnexoExtraDetalhes>()},
    {"VIII", [](const EscolhaAnexo &e, fb::Attachment &banco) { return annexes::TFAnexoDecretos(e).Relatorio(banco); }},
};

// "ANEXO I 3 12": the annex, the month and its page count, then one line per page.
QStringList Resumo(const char *anexo, int mes, const testpdf::Pdf &pdf)
{
    QStringList linhas{QStringLiteral("ANEXO %1 %2 %3").arg(QLatin1String(anexo)).arg(mes).arg(pdf.pages.size())};
    for (const testpdf::Page &p : pdf.pages)
        linhas << QString::fromLatin1(QCryptographicHash::hash(p.text.toUtf8(), QCryptographicHash::Sha1).toHex());
    return linhas;
}

QStringList Referencia()
{
    QFile arquivo(QStringLiteral(ANEXOS_TESTE_DIR "/anexos_ano_gerado.txt"));
    if (!arquivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(arquivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

TEST(AnexosAnoGerado, everyPageOfEveryAnnexSaysWhatItSaidBefore)
{
    gerador::Opcoes opcoes;
    opcoes.escala = 0.002;
    opcoes.ano = 2016;
    TestDatabase db;
    gerador::CopiaAnoGerado(opcoes, db.path());
    auto banco = db.attach();
    QTemporaryDir pasta;
    QStringList obtido;
    for (const int mes : {3, 12}) {
        for (const auto &[nome, constroi] : kAnexos) {
            const std::optional<report::Document> doc = constroi(Mes(mes, opcoes.ano), *banco);
            ASSERT_TRUE(doc) << nome;
            const QString arquivo = pasta.filePath(QStringLiteral("anexo.pdf"));
            ASSERT_TRUE(report::exportPdf(*doc, arquivo)) << nome;
            const testpdf::Pdf pdf = testpdf::read(arquivo);
            ASSERT_EQ(pdf.pages.size(), doc->pages.size()) << nome;
            obtido << Resumo(nome, mes, pdf);
        }
    }
    EXPECT_EQ(obtido, Referencia());
}
