[15,75,-170,-50,90]
us_states.out:co=lgray
