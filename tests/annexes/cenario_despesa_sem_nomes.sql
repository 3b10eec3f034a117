/* Loaded over cenario_despesa.sql: two commitments of March 2016 whose names
   the host lacks, on fichas of the town hall.
     62, 20.03.2016, 123,45 on ficha 50: its unit (power 1, organ 03, unit 01,
         code 03001) has no TABUNIDADE row, its project/activity 8888 no
         TABPROJATIV row, its category 33903600 no TABCATEC row, its creditor
         99 no DESFOR row.
     63, 21.03.2016, 10,00 on ficha 51, which names no power, organ, unit,
         functional code or project/activity.
   Every name missing prints "NÃO INFORMADO" and both amounts count in every
   total: annex I's grand total is 1.306.318,64 + 123,45 + 10,00 =
   1.306.452,09 committed and 1.246.468,65 + 133,45 = 1.246.602,10 to pay;
   annex V's 1.306.017,64 + 133,45 = 1.306.151,09, power 1's 1.255.217,64 +
   123,45 = 1.255.341,09. Only 62 is still to be paid by the host's
   procedure (123,45). */

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, PROJATIV, EXTRA, BALCO)
VALUES (50, 1, '1', '03', '01', '03001', '04.122.0003.8888', '8888', 'N', NULL);
INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, PROJATIV, EXTRA, BALCO)
VALUES (51, 1, NULL, NULL, NULL, NULL, NULL, NULL, 'N', NULL);

INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (62, NULL, '00062', '2016-03-20', 50, 99, 123.45, 'N', '0100', '33903600', NULL, NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (63, NULL, '00063', '2016-03-21', 51, 5, 10.00, 'N', '0100', '33903000', NULL, NULL);

INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (62, '00062', 123.45, NULL);

COMMIT;
