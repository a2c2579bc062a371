lakes.out
