	LANDRIX control
# at most 7 iterations
HYP_INT_< -1.0 7
