-- The trade-in search reads the second trade-ins (a deal in ten or so) by
-- deal number. (The date range of the deal list reads IxNegociosFecha; the
-- first trade-ins are too many of the deals for an index to pay.)

CREATE INDEX IF NOT EXISTS IxNegociosPermuta2 ON Negocios (Permuta2, IdNegocio)
