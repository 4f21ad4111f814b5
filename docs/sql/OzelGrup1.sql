-- The "Özel Kod 1" choices of the MIRVAK terminal, kept in the company database.
-- The terminal never creates tables in the accounting database; a database administrator runs
-- this script once in the company database (the Firma of DBConfig.INI), for example:
--   sqlcmd -S SUNUCU -d ZEO_DEMO_2020 -i OzelGrup1.sql
-- and grants the terminal's login SELECT, INSERT, UPDATE and DELETE on the table.
IF OBJECT_ID(N'OzelGrup1', N'U') IS NULL
    CREATE TABLE OzelGrup1 (Id int IDENTITY(1,1) NOT NULL PRIMARY KEY, OzelKod1 nvarchar(50) NULL);
