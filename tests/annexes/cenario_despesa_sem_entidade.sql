/* Loaded over cenario_despesa.sql: commitments of March 2016 whose ficha the
   host cannot place in an entity.
     64, 22.03.2016, 45,50 on ficha 52, of the town hall's power, unit and
         project/activity but without entity;
     65, 23.03.2016, 7,25 on ficha 777, which has no DESDIS row;
     66, 24.03.2016, -5,00, an annulment of 64 (annex V nets it).
   The consolidated annexes take them all, under "NÃO INFORMADO" where the
   ficha is missing; an entity's annexes take none. */

INSERT INTO DESDIS (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, CODLO, CFPRO, PROJATIV, EXTRA, BALCO)
VALUES (52, NULL, '1', '02', '01', '02001', '04.122.0002.2001', '2001', 'N', NULL);

INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (64, NULL, '00064', '2016-03-22', 52, 5, 45.50, 'N', '0100', '33903000', NULL, NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (65, NULL, '00065', '2016-03-23', 777, 5, 7.25, 'N', '0100', '33903000', NULL, NULL);
INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, FICHA, CODIF, VADEM, REFORCO, VINGRUPO, CATEC, CATEC_ANT, PROCLIC)
VALUES (66, 64, '00066', '2016-03-24', 52, 5, -5.00, 'N', '0100', '33903000', NULL, NULL);

COMMIT;
