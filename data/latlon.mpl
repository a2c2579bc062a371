+s+100:lalo:30:co=gray:st=5
+s-100:lalo:10:co=gray:st=5
