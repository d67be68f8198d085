-- Indexes of the deal listings: a bank, a make or the leasing flag, each with
-- the deal date, so a listing of one of them between two dates reads only its rows.

CREATE INDEX IF NOT EXISTS IxNegociosBancoFecha ON Negocios (Banco, Fecha);
CREATE INDEX IF NOT EXISTS IxNegociosMarcaFecha ON Negocios (Marca, Fecha);
CREATE INDEX IF NOT EXISTS IxNegociosLeasingFecha ON Negocios (Leasing, Fecha)
