#include "sagres/StatusSagres.h"

#include "sagres/ArquivoTXT.h"
#include "sagres/ContextoExecucao.h"

#include "platform/fb/Decimal.h"

#include <QDir>

namespace sagres {

QString TamanhoKb(qint64 bytes, QChar separadorDecimal)
{
    // Hundredths of a kilobyte, rounded half away from zero.
    const qint64 centesimos = (bytes * 100 * 2 + 1024) / (2 * 1024);
    QString texto = fb::Decimal(centesimos, 2).toString(separadorDecimal);
    while (texto.endsWith(u'0'))
        texto.chop(1);
    if (texto.endsWith(separadorDecimal))
        texto.chop(1);
    return texto + QStringLiteral(" Kb");
}

void ESCREVE_ESTATUS(const ContextoExecucao &ctx, SaidaStatus &saida, const QString &ARQ,
                     StatusArquivo CONDICAO, const QString &escrito)
{
    switch (CONDICAO) {
    case StatusArquivo::SendoPreenchido:
        saida.novoArquivo(ARQ);
        return;
    case StatusArquivo::NenhumaInformacao:
        saida.estadoArquivo(CONDICAO, std::nullopt);
        return;
    default:
        break;
    }
    const QString caminho = ctx.pastaSaida() + ARQ;
    // The lines and the size from one reading of the file.
    const ConteudoArquivo conteudo = LeConteudo(escrito.isEmpty() ? caminho : escrito);
    // A file without lines is "Nenhuma Informação", unless its rows were
    // refused: then the log holds why, and the row says so in red.
    if (conteudo.linhas < 1) {
        saida.estadoArquivo(CONDICAO == StatusArquivo::DadosIncorretos ? CONDICAO : StatusArquivo::NenhumaInformacao,
                            std::nullopt);
        return;
    }
    ColunasStatus colunas;
    colunas.Linhas = QString::number(conteudo.linhas);
    colunas.Data = ctx.hoje.toString(QStringLiteral("dd/MM/yyyy"));
    colunas.Tamanho = TamanhoKb(conteudo.bytes, ctx.separadorDecimal);
    colunas.ArquivoGeradoEm = QDir::toNativeSeparators(caminho);
    saida.estadoArquivo(CONDICAO, colunas);
}

} // namespace sagres
