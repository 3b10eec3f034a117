#pragma once

#include "sagres/StatusSagres.h"

// The export window's status list, which the benchmarks do not show.
class SemStatus : public sagres::SaidaStatus
{
public:
    void novoArquivo(const QString &) override {}
    void estadoArquivo(sagres::StatusArquivo, const std::optional<sagres::ColunasStatus> &) override {}
    void legenda(const QString &) override {}
    void iniciaLinhas(int) override {}
    void avancaLinha() override {}
    void avancaArquivo() override {}
    void processaMensagens() override {}
};
