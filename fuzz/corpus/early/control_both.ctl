	LANDRIX control
! greater
HYP_INT_> 0.5 100
NULL

HYP 0.2 3
