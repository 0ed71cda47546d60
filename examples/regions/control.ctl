LANDRIX control file of the regions example
# RunTime -4: end the run once the hypsometric integral rises above 0.6,
# or after 100 years at the latest.
HYP_INT_> 0.6 100
