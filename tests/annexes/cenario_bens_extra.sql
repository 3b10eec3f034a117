/* The asset register and the extra-budget ledger for the annexes IV, VI and
   VII: fiscal year 2016, entity 1 (the town hall) and 2 (the chamber). The
   tests print March (01.03 to 31.03.2016) and January by month (02.01 to
   31.01.2016); the lines and sums they expect are worked out by hand below. */

DELETE FROM PT_MOVBEM;
DELETE FROM PT_CADPAT;
DELETE FROM PT_CADPATS;
DELETE FROM PT_CADPATD;
DELETE FROM FIX_RAZAO_EXTRA;

/* Departments of each entity, and their sectors; sector 300 names a
   department the register lacks. */
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES) VALUES (10, 'SECRETARIA DE ADMINISTRAÇÃO', 1);
INSERT INTO PT_CADPATD (CODIGO_DES, NOME_DES, EMPRESA_DES) VALUES (20, 'CÂMARA MUNICIPAL', 2);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (100, 'PATRIMÔNIO', 10);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (200, 'PLENÁRIO', 20);
INSERT INTO PT_CADPATS (CODIGO_SET, NOME_SET, CODIGO_DES_SET) VALUES (300, 'ALMOXARIFADO', 99);

/* Accounts starting 3312 are real estate ("BENS IMÓVEIS"), the others movable
   goods ("BENS MÓVEIS"). */
INSERT INTO PT_CADPAT VALUES (1, '33120100', 'TERRENO DO CENTRO ADMINISTRATIVO', '000001', 100);
INSERT INTO PT_CADPAT VALUES (2, '33120200', 'EDIFÍCIO DA CÂMARA MUNICIPAL', '000002', 200);
INSERT INTO PT_CADPAT VALUES (3, '33110100', 'COMPUTADOR DESKTOP CORE I5', '000003', 100);
INSERT INTO PT_CADPAT VALUES (4, '33110200', 'CADEIRA GIRATÓRIA', '000004', 200);
INSERT INTO PT_CADPAT VALUES (5, '33110300', 'VEÍCULO UTILITÁRIO', '000005', 100);
INSERT INTO PT_CADPAT VALUES (6, '33110200', 'MESA DE REUNIÃO', '000006', 100);
INSERT INTO PT_CADPAT VALUES (7, '33110100', 'IMPRESSORA LASER', '000007', 300);
INSERT INTO PT_CADPAT VALUES (8, '33110200', 'ARQUIVO DE AÇO', '000008', 100);
INSERT INTO PT_CADPAT VALUES (9, '33110200', 'ESTANTE DE AÇO', '000009', 100);
INSERT INTO PT_CADPAT VALUES (10, '33110400', 'DOAÇÃO - LIVROS DA BIBLIOTECA', '000010', 100);

/* Movements: 'A' incorporation, 'B' write-off, 'R' revaluation.
   March, real estate:
     1 incorporated 05.03, 150.000,00                            -> 150.000,00
     2 incorporated 10.03, 80.000,00; revalued 28.03 by 2.000,00 (counted)
       and 20.04 by 5.000,00 (after the period)                  ->  82.000,00
                                              group total          232.000,00
   March, movable goods:
     3 incorporated twice, 02.03 (3.500,00) and 20.03 (1.500,00):
       one line dated 02.03                                      ->   5.000,00
     6 incorporated 12.03, written off 10.04 (after the period)  ->     900,00
     4 incorporated 15.03                                        ->     450,00
     7 incorporated 18.03, no department                         ->   1.200,00
     10 incorporated 22.03 with no value: blank                  ->       0,00
     5 incorporated 08.03 and written off 25.03: not listed
                                              group total            7.550,00
                                              TOTAL GERAL          239.550,00
   Entity 1 (sector 100): 1; 3, 6, 10      -> 150.000,00 + 5.900,00 = 155.900,00
   Entity 2 (sector 200): 2; 4             ->  82.000,00 +   450,00 =  82.450,00
   January by month (from the 2nd): 9 on 15.01 (300,00); 8, incorporated on
   01.01, is not listed. */
INSERT INTO PT_MOVBEM VALUES (1, 1, 'A', '2016-03-05', 150000.00);
INSERT INTO PT_MOVBEM VALUES (2, 2, 'A', '2016-03-10', 80000.00);
INSERT INTO PT_MOVBEM VALUES (3, 2, 'R', '2016-03-28', 2000.00);
INSERT INTO PT_MOVBEM VALUES (4, 2, 'R', '2016-04-20', 5000.00);
INSERT INTO PT_MOVBEM VALUES (5, 3, 'A', '2016-03-02', 3500.00);
INSERT INTO PT_MOVBEM VALUES (6, 3, 'A', '2016-03-20', 1500.00);
INSERT INTO PT_MOVBEM VALUES (7, 4, 'A', '2016-03-15', 450.00);
INSERT INTO PT_MOVBEM VALUES (8, 5, 'A', '2016-03-08', 60000.00);
INSERT INTO PT_MOVBEM VALUES (9, 5, 'B', '2016-03-25', -60000.00);
INSERT INTO PT_MOVBEM VALUES (10, 6, 'A', '2016-03-12', 900.00);
INSERT INTO PT_MOVBEM VALUES (11, 6, 'B', '2016-04-10', -900.00);
INSERT INTO PT_MOVBEM VALUES (12, 7, 'A', '2016-03-18', 1200.00);
INSERT INTO PT_MOVBEM VALUES (13, 8, 'A', '2016-01-01', 700.00);
INSERT INTO PT_MOVBEM VALUES (14, 9, 'A', '2016-01-15', 300.00);
INSERT INTO PT_MOVBEM VALUES (15, 10, 'A', '2016-03-22', 0.00);

/* The extra-budget ledger as RAZAO_EXTRA returns it for March (the stub
   leaves out rows dated outside the period: the April row).
   Entity 1:
     501 CONSIGNAÇÕES - INSS (21881010100): 05.03 1.000,00 2.500,00 0,00 3.500,00
                                            20.03 0,00 0,00 3.000,00 -3.000,00
         summed (VI): 1.000,00  2.500,00  3.000,00    500,00
     502 CONSIGNAÇÕES - IRRF (21881010200): 10.03 200,00 750,50 0,00 950,50
     entity 1:        1.200,00  3.250,50  3.000,00  1.450,50
     a cash row without extra-budget ficha (EXTRA null): left out.
   Entity 2:
     601 CONSIGNAÇÕES - INSS (21881010100): 07.03 300,00 400,00 0,00 700,00
     602 DEPÓSITOS DIVERSOS (21881019900):  25.03 0,00 1.234,56 234,56 1.000,00
     entity 2:          300,00  1.634,56    234,56  1.700,00
   TOTAL:             1.500,00  4.885,06  3.234,56  3.150,50
   By account and date alone the rows would run entity 1, 2, 1, 1, 2. */
INSERT INTO FIX_RAZAO_EXTRA VALUES (1, 501, '21881010100', 'CONSIGNAÇÕES - INSS', '2016-03-05',
    'RETENÇÃO INSS FOLHA FEVEREIRO', 1000.00, 2500.00, 0.00, 3500.00);
INSERT INTO FIX_RAZAO_EXTRA VALUES (1, 501, '21881010100', 'CONSIGNAÇÕES - INSS', '2016-03-20',
    'RECOLHIMENTO INSS', 0.00, 0.00, 3000.00, -3000.00);
INSERT INTO FIX_RAZAO_EXTRA VALUES (1, 502, '21881010200', 'CONSIGNAÇÕES - IRRF', '2016-03-10',
    'RETENÇÃO IRRF', 200.00, 750.50, 0.00, 950.50);
INSERT INTO FIX_RAZAO_EXTRA VALUES (1, NULL, '11110100', 'CAIXA', '2016-03-10',
    'MOVIMENTO DE CAIXA', 5000.00, 1000.00, 1000.00, 5000.00);
INSERT INTO FIX_RAZAO_EXTRA VALUES (1, 501, '21881010100', 'CONSIGNAÇÕES - INSS', '2016-04-15',
    'RETENÇÃO ABRIL', 0.00, 999.00, 0.00, 999.00);
INSERT INTO FIX_RAZAO_EXTRA VALUES (2, 601, '21881010100', 'CONSIGNAÇÕES - INSS', '2016-03-07',
    'RETENÇÃO INSS CÂMARA', 300.00, 400.00, 0.00, 700.00);
INSERT INTO FIX_RAZAO_EXTRA VALUES (2, 602, '21881019900', 'DEPÓSITOS DIVERSOS', '2016-03-25',
    'CAUÇÃO CONTRATO 3/2016', 0.00, 1234.56, 234.56, 1000.00);

COMMIT;
