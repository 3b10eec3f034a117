/* Loaded over cenario_despesa.sql: two commitments of the year before
   (2015), carried over on the extra-budget ficha 40 (a 3211 account), as the
   host keeps them in DESPES with their own dates.
     60, 10.02.2015, 500,00: nothing annulled, liquidated or paid.
     61, 20.11.2015, 1.000,00: annulled 40,00 on 01.02.2016 (child 64);
         liquidated 300,00 on 01.12.2015; paid 100,00 on 20.12.2015 and
         50,00 on 31.03.2016, and 25,00 on 01.04.2016, after March.
         Up to 31.03.2016: annulled 40,00, liquidated 300,00, paid 150,00,
         to pay 1.000,00 - 40,00 - 150,00 = 810,00.
   The host's procedure still owes 500,00 and 810,00 on them. Neither is a
   commitment issued in 2016: March's list of the year's commitments shows
   neither, the list by supplier shows both. */

INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (60, NULL, '00060', '2015-02-10', 40, 2, 500.00, 'N', '0100', '33903900', NULL, NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (61, NULL, '00061', '2015-11-20', 40, 2, 1000.00, 'N', '0100', '33903900', NULL, NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (64, 61, '00061', '2016-02-01', 40, 2, -40.00, 'N', '0100', '33903900', NULL, NULL);

INSERT INTO FIX_VIEWLIQ (PKEMP, DATAE, VADEM) VALUES (61, '2015-12-01', 300.00);

INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (60, 61, '2015-12-20', 100.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (61, 61, '2016-03-31', 50.00);
INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (62, 61, '2016-04-01', 25.00);

INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (60, '00060', 500.00, NULL);
INSERT INTO FIX_CALCULA_APAGAR (PKEMP, NEMPG, VADEM, DATA) VALUES (61, '00061', 810.00, NULL);

COMMIT;
