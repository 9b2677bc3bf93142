-- Pantrova database. Text columns compare without regard to case; dates are ISO text;
-- Yes/No columns hold 0/1.
PRAGMA user_version = 1;
