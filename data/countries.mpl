countries.out
