// Ending the program inside modal windows, in a process of its own with the
// real seams and a real event loop: a crash or a hang there fails the test.

#include <QProcess>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Execucao
{
    QProcess::ExitStatus status;
    int codigo;
    QStringList linhas;
};

Execucao Executa(const char *cenario)
{
    QProcess processo;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(RURAD_FIM_DO_PROGRAMA), {QString::fromUtf8(cenario)});
    EXPECT_TRUE(processo.waitForFinished(60000)) << cenario;
    const QString saida = QString::fromUtf8(processo.readAllStandardOutput());
    return {processo.exitStatus(), processo.exitCode(), saida.split(u'\n', Qt::SkipEmptyParts)};
}

// The box open inside a window over a backdrop closes, every caller returns
// "cancelled" in turn, no box opens after the end, and the event loop ends
// with the code asked for.
TEST(FimDoPrograma, EndingInsideABoxOverAWindowClosesEveryLoopAndTheCallersReturn)
{
    const Execucao e = Executa("janela");
    ASSERT_EQ(e.status, QProcess::NormalExit) << e.linhas.join(u'|').toStdString();
    EXPECT_EQ(e.codigo, 3);
    EXPECT_EQ(e.linhas, (QStringList{QStringLiteral("caixa fechada: 2"), QStringLiteral("janela fechada: 2"),
                                     QStringLiteral("caixa depois do fim: 2"), QStringLiteral("laço terminou: 3")}));
}

// A deadlock raised in a window's handler: its box is shown and answered, the
// handler returns, the window closes and the program ends with code 1.
TEST(FimDoPrograma, ADeadlockInAWindowsHandlerShowsItsBoxThenEndsTheProgramWithoutACrash)
{
    const Execucao e = Executa("impasse");
    ASSERT_EQ(e.status, QProcess::NormalExit) << e.linhas.join(u'|').toStdString();
    EXPECT_EQ(e.codigo, 1);
    EXPECT_EQ(e.linhas, (QStringList{QStringLiteral("caixa: Ocorreram Problemas e o sistema será finalizado!"),
                                     QStringLiteral("tratador retornou"), QStringLiteral("janela fechada: 2"),
                                     QStringLiteral("caixa depois do fim: 2"), QStringLiteral("laço terminou: 1")}));
}

} // namespace
